#include "BoardFixture.h"

#include "mahjong/TileCursor.h"

#include <pugixml.hpp>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

const ORX::Vector kHalfTile(27.0f, 36.0f); // half the 54 x 72 top face the geometry places

int Next(const CBoard& board, int from, int dx, int dy) { return TileCursor::Next(board, from, {}, dx, dy, kHalfTile); }

// The free tiles the arrows reach from `start`, the start included.
std::set<int> Reachable(const CBoard& board, int start) {
    std::set<int> seen{start};
    std::vector<int> open{start};
    while (!open.empty()) {
        const int at = open.back();
        open.pop_back();
        for (const auto [dx, dy] : {std::pair(1, 0), std::pair(-1, 0), std::pair(0, 1), std::pair(0, -1)}) {
            const int next = Next(board, at, dx, dy);
            if (next >= 0 && seen.insert(next).second)
                open.push_back(next);
        }
    }
    return seen;
}

std::vector<int> FreeTiles(const CBoard& board) {
    std::vector<int> free;
    for (int i = 0; i < board.Size(); ++i)
        if (board.Tile(i).IsFree())
            free.push_back(i);
    return free;
}

} // namespace

TEST(TileCursor, LeftAndRightReadAlongTheRowsUpAndDownGoToTheNearestThatWay) {
    // Three tiles in a row on the ground (cells are half a tile), one on top of the middle, and
    // one a row below the first.
    CBoard board = MakeBoard({{0, 0, 0, 1, 1}, {2, 0, 0, 1, 2}, {4, 0, 0, 1, 3}, {2, 0, 1, 1, 4}, {0, 2, 0, 1, 5}});
    MahjongRules::RefreshBlocked(board);
    ASSERT_EQ(FreeTiles(board), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(Next(board, 0, 1, 0), 3) << "over the covered middle tile to the raised one";
    EXPECT_EQ(Next(board, 3, 1, 0), 2);
    EXPECT_EQ(Next(board, 2, 1, 0), 4) << "from the end of a row to the start of the next";
    EXPECT_EQ(Next(board, 4, 1, 0), 0) << "and from the end of the board back to its start";
    EXPECT_EQ(Next(board, 0, -1, 0), 4) << "left walks the same way back";
    EXPECT_EQ(Next(board, 0, 0, 1), 4) << "down to the tile below";
    EXPECT_EQ(Next(board, 2, 0, 1), 4) << "the nearest below, even off to the side";
    EXPECT_EQ(Next(board, 0, 0, -1), -1) << "nothing above";
    EXPECT_EQ(TileCursor::Next(board, -1, board.Tile(2).homePosition + ORX::Vector(5, 5), 1, 0, kHalfTile), 2)
        << "a hidden cursor lands on the free tile nearest to where it was, whatever the arrow";
}

// Every free tile can be reached with the arrows from any other, in every shipped layout, from
// the deal down to its last tiles: a keyboard player can always reach the pair they want.
TEST(TileCursor, ArrowsReachEveryFreeTileOfEveryShippedLevel) {
    std::mt19937 random(7);
    for (int pack = 1; pack <= 6; ++pack)
        for (int number = 1; number <= 20; ++number) {
            const std::string path = std::string(ORX_MAHJONG_RESOURCES) + "/" + LevelPath(pack, number);
            pugi::xml_document document;
            ASSERT_TRUE(document.load_file(path.c_str())) << path;
            const CLevelData level = ReadLevel(document, path);
            CBoard board;
            board.Load(level);
            CBoardGeometry{}.CentreBoard(board, level.minX, level.maxX, level.minY, level.maxY);
            MahjongRules::RefreshBlocked(board);
            for (std::vector<int> free = FreeTiles(board); free.size() >= 2; free = FreeTiles(board)) {
                const std::set<int> reached = Reachable(board, free.front());
                for (int tile : free)
                    EXPECT_TRUE(reached.count(tile))
                        << "level " << pack << "-" << number << " with " << free.size() << " free tiles: tile " << tile
                        << " at " << board.Tile(tile).x << "," << board.Tile(tile).y << " floor "
                        << board.Tile(tile).floor;
                if (HasFailure())
                    return;
                // Play on: any two free tiles leave (faces do not matter to the cursor).
                std::shuffle(free.begin(), free.end(), random);
                MahjongRules::TakePair(board, free[0], free[1]);
                MahjongRules::RefreshBlocked(board);
            }
        }
}
