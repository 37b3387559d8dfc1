#include "BoardFixture.h"

#include "mahjong/LevelPlayCheck.h"
#include "mahjong/LevelTester.h"
#include "mahjong/PathBuilder.h"
#include "rules/RuleRandom.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

constexpr int kPacks = 6; // levels_count 120 in Resources/xml/config.xml
constexpr int kLevelsInPack = 20;

CLevelData LoadShipped(int pack, int level) {
    const std::string path = std::string(ORX_MAHJONG_RESOURCES) + "/" + LevelPath(pack, level);
    pugi::xml_document document;
    if (!document.load_file(path.c_str()))
        return {};
    return ReadLevel(document, path);
}

int FindTile(const CBoard& board, int x, int y, int floor) { return board.Cell(x, y, floor); }

} // namespace

TEST(LevelLibrary, EveryLevelIsComplete) {
    int previousPackTiles = 0;
    for (int pack = 1; pack <= kPacks; ++pack) {
        int packTiles = 0;
        for (int number = 1; number <= kLevelsInPack; ++number) {
            const CLevelData level = LoadShipped(pack, number);
            SCOPED_TRACE("level " + std::to_string(pack) + "-" + std::to_string(number));
            ASSERT_FALSE(level.Empty());
            const int tiles = int(level.objects.size());
            EXPECT_EQ(tiles % 2, 0);
            EXPECT_GE(tiles, 40);
            EXPECT_LE(tiles, 144);
            EXPECT_GE(level.goldTotal, 1);
            EXPECT_EQ(level.goldTotal % 2, 0) << "gold is paid out in pairs";
            EXPECT_GE(level.minStepTask, 1);
            EXPECT_GE(level.maxStepTask, level.minStepTask);
            EXPECT_LE(level.maxStepTask, tiles / 2);
            EXPECT_EQ(FloatingTileProblem(level.objects), "") << "the editor places a tile on the floor below";
            int marks = 0;
            int floors = 0;
            std::set<std::tuple<int, int, int>> anchors;
            for (const CLevelObject& object : level.objects) {
                marks += object.suit > SUIT_EXTRA ? 1 : 0;
                floors = std::max(floors, object.floor + 1);
                EXPECT_TRUE(anchors.insert({object.x, object.y, object.floor}).second) << "two tiles on one anchor";
            }
            if (pack == 1)
                EXPECT_EQ(marks, 0);
            else
                EXPECT_GE(marks, 2) << "marks from pack 2 on";
            if (pack >= 4)
                EXPECT_GE(floors, 3) << "the later packs stack three floors or more";
            packTiles += tiles;
        }
        EXPECT_GT(packTiles, previousPackTiles) << "packs grow";
        previousPackTiles = packTiles;
    }
}

// The level tool writes through the game's writer: each shipped file is exactly what the writer
// makes of the record the reader takes from it, so the two cannot drift apart.
TEST(LevelLibrary, FilesAreWhatTheWriterMakesOfTheirRecords) {
    for (int pack = 1; pack <= kPacks; ++pack)
        for (int number = 1; number <= kLevelsInPack; ++number) {
            SCOPED_TRACE("level " + std::to_string(pack) + "-" + std::to_string(number));
            const std::string path = std::string(ORX_MAHJONG_RESOURCES) + "/" + LevelPath(pack, number);
            std::ifstream in(path, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            pugi::xml_document document;
            ASSERT_TRUE(document.load_string(bytes.str().c_str(), pugi::parse_default | pugi::parse_comments));
            std::string comment = document.first_child().value();
            ASSERT_GE(comment.size(), 2u);
            comment = comment.substr(1, comment.size() - 2); // the writer pads the comment with spaces

            const CLevelData level = ReadLevel(document, path);
            EXPECT_EQ(level.pack, pack);
            EXPECT_EQ(level.level, number);
            const std::string written = WriteLevel(level, comment);
            EXPECT_EQ(written, bytes.str());
            EXPECT_EQ(ReadLevelFromBytes(written.data(), written.size(), path), level);
        }
}

TEST(LevelLibrary, TutorialPairsAreFreeInTurn) {
    CBoard board;
    board.Load(LoadShipped(1, 1));
    ASSERT_GT(board.Size(), 0);
    const int a = FindTile(board, 0, 10, 1), b = FindTile(board, 6, 10, 1);
    const int c = FindTile(board, 20, 10, 1), d = FindTile(board, 24, 10, 1);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_GE(c, 0);
    ASSERT_GE(d, 0);
    EXPECT_NE(board.Tile(a).suit, 0);
    EXPECT_TRUE(TilesMatch(board.Tile(a).suit, board.Tile(b).suit));
    EXPECT_TRUE(TilesMatch(board.Tile(c).suit, board.Tile(d).suit));
    MahjongRules::RefreshBlocked(board);
    EXPECT_TRUE(board.Tile(a).IsFree());
    EXPECT_TRUE(board.Tile(b).IsFree());
    MahjongRules::TakePair(board, a, b);
    MahjongRules::RefreshBlocked(board);
    EXPECT_TRUE(board.Tile(c).IsFree());
    EXPECT_TRUE(board.Tile(d).IsFree());

    // The later lessons find two free flowers, two free seasons and gold tiles.
    int flowers = 0, seasons = 0, gold = 0;
    for (const CTile& tile : board.Tiles()) {
        flowers += tile.IsFree() && tile.suit >= SUIT_FLOWER_FIRST && tile.suit <= SUIT_FLOWER_LAST;
        seasons += tile.IsFree() && tile.suit >= SUIT_SEASON_FIRST && tile.suit <= SUIT_SEASON_LAST;
        gold += tile.IsGold();
    }
    EXPECT_EQ(flowers, 2);
    EXPECT_EQ(seasons, 2);
    EXPECT_GE(gold, 1);
}

// Every build of every shipped level follows a path: no deal at random, and in relaxed mode
// replaying the builder's own pairs clears the whole board.
TEST(LevelLibrary, BuildsReplayToAnEmptyBoard) {
    CPathBuilder builder;
    builder.SetQuiet(true);
    for (int pack = 1; pack <= kPacks; ++pack)
        for (int number = 1; number <= kLevelsInPack; ++number) {
            SCOPED_TRACE("level " + std::to_string(pack) + "-" + std::to_string(number));
            const CLevelData level = LoadShipped(pack, number);
            // The scene's centred positions with floor offsets, and the tester's plain ones.
            for (bool scene : {true, false})
                for (unsigned seed = 1; seed <= 5; ++seed)
                    for (bool relaxed : {true, false}) {
                        CBoard board;
                        board.Load(level);
                        if (scene)
                            CBoardGeometry{}.CentreBoard(board, level.minX, level.maxX, level.minY, level.maxY);
                        else
                            CBoardGeometry{}.PlaceUncentred(board);
                        RuleRandom().Reseed(seed);
                        builder.Build(relaxed, board, true, !scene, float(level.distance));
                        EXPECT_EQ(builder.Stats().randomDeals, 0);
                        EXPECT_TRUE(ReplayClears(board, builder.TakeOrder())) << (relaxed ? "relaxed" : "normal");
                        for (const CTile& tile : board.Tiles())
                            EXPECT_EQ(tile.silverLook, relaxed && tile.IsGold());
                    }
        }
}

namespace {

// Two matching tiles, one lying on the other, still on the board: a player who keeps them for
// last is left with a pair the lower tile of which never comes free.
testing::AssertionResult NoMatchingStack(const CBoard& board) {
    for (const CTile& a : board.Tiles())
        for (const CTile& b : board.Tiles())
            if (a.IsOnBoard() && b.IsOnBoard() && b.floor == a.floor + 1 && std::abs(a.x - b.x) < 2 &&
                std::abs(a.y - b.y) < 2 && TilesMatch(a.suit, b.suit))
                return testing::AssertionFailure() << "faces " << a.suit << " at (" << a.x << ", " << a.y << ", "
                                                   << a.floor << ") and " << b.suit << " on it";
    return testing::AssertionSuccess();
}

} // namespace

// The first level is where a newcomer plays without the tutorial's guidance: no deal, and no
// shuffle of a half-played board, may leave two matching tiles stacked.
TEST(LevelLibrary, FirstLevelDealsLeaveNoStackedLastPair) {
    const CLevelData level = LoadShipped(1, 1);
    ASSERT_FALSE(level.Empty());
    CPathBuilder builder;
    builder.SetQuiet(true);
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("deal " + std::to_string(seed));
        const bool relaxed = seed % 2 == 0;
        CBoard board;
        board.Load(level);
        CBoardGeometry{}.CentreBoard(board, level.minX, level.maxX, level.minY, level.maxY);
        RuleRandom().Reseed(seed);
        builder.Build(relaxed, board, true, false, float(level.distance));
        ASSERT_TRUE(NoMatchingStack(board));
        // Half the builder's own pairs taken, then the rest reshuffled as the shuffle button does.
        const std::vector<std::pair<int, int>> order = builder.TakeOrder();
        for (std::size_t i = 0; i < order.size() / 2; ++i) {
            MahjongRules::RefreshBlocked(board);
            MahjongRules::TakePair(board, order[i].first, order[i].second);
        }
        MahjongRules::RefreshBlocked(board);
        builder.Build(relaxed, board, false, false, float(level.distance));
        EXPECT_TRUE(NoMatchingStack(board)) << "after a shuffle";
    }
}
