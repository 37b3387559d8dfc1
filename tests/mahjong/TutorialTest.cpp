#include "BoardFixture.h"

#include "mahjong/MahjongPlay.h"
#include "mahjong/MahjongTutorial.h"
#include "mahjong/PathBuilder.h"
#include "rules/RuleRandom.h"

#include <pugixml.hpp>

#include <cstdlib>

namespace {

CLevelData TutorialLevel() {
    const std::string path = std::string(ORX_MAHJONG_RESOURCES) + "/" + LevelPath(1, 1);
    pugi::xml_document document;
    document.load_file(path.c_str());
    return ReadLevel(document, path);
}

std::vector<int> FreeTiles(const CBoard& board) {
    std::vector<int> free;
    for (const CTile& tile : board.Tiles())
        if (tile.IsFree())
            free.push_back(tile.index);
    return free;
}

// Plays the first level as the scene does: the tutorial's hooks after each take, the darkening
// button in step 2 and the shuffle in step 5. Returns the steps in the order they were shown.
// In free play the player leaves the gold tiles for last, as the lessons ask, unless `goldFirst`.
std::vector<int> PlayThrough(bool relaxed, unsigned seed, bool goldFirst = false) {
    RuleRandom().Reseed(seed);
    CPathBuilder builder;
    builder.SetQuiet(true);
    CMahjongPlay play;
    EXPECT_TRUE(play.Start(TutorialLevel(), relaxed, CBoardGeometry{}, builder));
    CMahjongTutorial tutorial;
    tutorial.Start(relaxed, play.Board());
    std::vector<int> shown{tutorial.GetStep()};
    auto note = [&] {
        if (tutorial.GetStep() != shown.back())
            shown.push_back(tutorial.GetStep());
    };
    for (int move = 0; move < 100 && !play.IsOver(); ++move) {
        if (tutorial.GetStep() == CMahjongTutorial::DARKEN) {
            EXPECT_TRUE(FreeTiles(play.Board()).empty()) << "step 2 leaves no tile to take";
            EXPECT_TRUE(tutorial.IsDarkenButtonEnabled());
            tutorial.OnDarkenPressed(play.Board());
            note();
            continue;
        }
        if (tutorial.GetStep() == CMahjongTutorial::SHUFFLE) {
            EXPECT_TRUE(FreeTiles(play.Board()).empty()) << "step 5 leaves no tile to take";
            EXPECT_TRUE(tutorial.IsShuffleButtonEnabled());
            play.Shuffle(builder);
            tutorial.OnShuffleUsed(play.Board());
            note();
            continue;
        }
        const int step = tutorial.GetStep();
        if (step <= CMahjongTutorial::SECOND_PAIR || step == CMahjongTutorial::FLOWERS ||
            step == CMahjongTutorial::SEASONS || step == CMahjongTutorial::GOLD)
            EXPECT_EQ(FreeTiles(play.Board()).size(), 2u) << "step " << step << " opens exactly its pair";
        auto [a, b] = MahjongRules::FindAvailablePair(play.Board());
        if (step == CMahjongTutorial::PLAY && !goldFirst)
            for (int i : FreeTiles(play.Board()))
                for (int j : FreeTiles(play.Board()))
                    if (i < j && !play.Board().Tile(i).IsGold() && !play.Board().Tile(j).IsGold() &&
                        TilesMatch(play.Board().Tile(i).suit, play.Board().Tile(j).suit))
                        a = i, b = j;
        if (a < 0) {
            // A dead end after the lessons is the ordinary one, with its message and shuffle.
            if (tutorial.OwnsTheBoard()) {
                ADD_FAILURE() << "no pair to take in step " << step << " while the lessons hold the board";
                break;
            }
            play.Shuffle(builder);
            continue;
        }
        play.Select(a);
        const CSelectResult taken = play.Select(b);
        EXPECT_EQ(taken.outcome, SELECT_TAKEN);
        tutorial.OnPairTaken(play.Board());
        play.FinishTake(taken.first, taken.second);
        play.CheckEndOfMove(true);
        note();
    }
    return shown;
}

} // namespace

TEST(MahjongTutorial, FirstStepsOpenTheirPairsOnly) {
    CPathBuilder builder;
    builder.SetQuiet(true);
    CMahjongPlay play;
    ASSERT_TRUE(play.Start(TutorialLevel(), false, CBoardGeometry{}, builder));
    CMahjongTutorial tutorial;
    tutorial.Start(false, play.Board());
    EXPECT_STREQ(tutorial.TextKey(), "tutorial_pair");
    EXPECT_FALSE(tutorial.IsDarkenButtonEnabled());
    EXPECT_FALSE(tutorial.IsShuffleButtonEnabled());
    const std::vector<int> free = FreeTiles(play.Board());
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(play.Board().Cell(0, 10, 1), free[0]);
    EXPECT_EQ(play.Board().Cell(6, 10, 1), free[1]);
    EXPECT_TRUE(TilesMatch(play.Board().Tile(free[0]).suit, play.Board().Tile(free[1]).suit));
}

TEST(MahjongTutorial, EveryLessonComesInTurnToTheEnd) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<int> shown = PlayThrough(false, seed);
        std::string order;
        for (int step : shown)
            order += std::to_string(step) + " ";
        SCOPED_TRACE("steps shown: " + order);
        ASSERT_GE(shown.size(), 4u);
        EXPECT_EQ((std::vector<int>(shown.begin(), shown.begin() + 3)), (std::vector<int>{0, 1, 2}));
        for (int lesson : {3, 4, 5, 6, 8})
            EXPECT_NE(std::find(shown.begin(), shown.end(), lesson), shown.end()) << "lesson " << lesson;
        // The shuffle comes after the flowers, seasons and gold, and the end after the shuffle.
        auto at = [&](int step) { return std::find(shown.begin(), shown.end(), step) - shown.begin(); };
        EXPECT_GT(at(5), at(3));
        EXPECT_GT(at(5), at(4));
        EXPECT_GT(at(5), at(6));
        EXPECT_GT(at(8), at(5));
    }
}

// A player who takes whatever pair comes first, gold included, still meets the shuffle lesson
// before the level ends, and never a board without a pair while no dead-end message may show.
TEST(MahjongTutorial, NoPlayEndsBeforeTheShuffleLesson) {
    for (bool relaxed : {false, true})
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(std::string(relaxed ? "relaxed" : "normal") + " seed " + std::to_string(seed));
            const std::vector<int> shown = PlayThrough(relaxed, seed, true);
            auto at = [&](int step) { return std::find(shown.begin(), shown.end(), step) - shown.begin(); };
            EXPECT_LT(at(5), std::ptrdiff_t(shown.size()));
            EXPECT_GT(at(8), at(5));
            EXPECT_LT(at(8), std::ptrdiff_t(shown.size()));
        }
}

TEST(MahjongTutorial, RelaxedPlaySkipsTheGoldLesson) {
    const std::vector<int> shown = PlayThrough(true, 4);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), 6), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), 5), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), 8), shown.end());
}
