#include "BoardFixture.h"

#include "mahjong/MahjongPlay.h"
#include "mahjong/PathBuilder.h"
#include "rules/RuleRandom.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>

TEST(MahjongCounters, StepsCounterAndStarsFollowTheGoals) {
    struct Case {
        int steps;
        StepsCounterLook look;
        const char* text;
        int stars;
    };
    // Goals 40 (three stars) and 60 (two stars).
    for (const Case& c :
         {Case{0, STEPS_GOLD, "0/40", 3}, Case{40, STEPS_GOLD, "40/40", 3}, Case{41, STEPS_SILVER, "41/60", 2},
          Case{60, STEPS_SILVER, "60/60", 2}, Case{61, STEPS_BRONZE, "61", 1}}) {
        const CStepsCounter counter = MakeStepsCounter(c.steps, 40, 60);
        EXPECT_EQ(counter.look, c.look) << c.steps;
        EXPECT_EQ(counter.text, c.text) << c.steps;
        EXPECT_EQ(StarsForSteps(c.steps, 40, 60, false), c.stars) << c.steps;
        EXPECT_EQ(StarsForSteps(c.steps, 40, 60, true), 3) << "relaxed mode always scores three";
    }
}

TEST(MahjongCounters, TheTwoStarLineShowsOnlyWhenItTellsMore) {
    struct Case {
        int stars, minTask, maxTask;
        bool shown;
    };
    for (const Case& c : {Case{3, 40, 60, false}, Case{2, 40, 60, true}, Case{1, 40, 60, true},
                          Case{3, 6, 6, false}, Case{1, 6, 6, false}}) {
        EXPECT_EQ(ShowsTwoStarGoal(c.stars, c.minTask, c.maxTask), c.shown)
            << c.stars << " stars, goals " << c.minTask << " and " << c.maxTask;
    }
}

TEST(MahjongCounters, ShakeDecays) {
    const std::vector<float> angles = ShakeAngles(8.0f, 4);
    ASSERT_EQ(angles.size(), 4u);
    EXPECT_FLOAT_EQ(angles[0], 8.0f);
    EXPECT_FLOAT_EQ(angles[1], -6.0f);
    EXPECT_FLOAT_EQ(angles[2], 4.0f);
    EXPECT_FLOAT_EQ(angles[3], -2.0f);
    EXPECT_TRUE(ShakeAngles(8.0f, 0).empty());
}

namespace {

// A row of four tiles with preset faces: 5 5 at the ends (gold when asked), 7 7 in the middle.
// Only the outer two are free at first.
CLevelData Row(bool goldEnds, int minTask = 1, int maxTask = 2) {
    CLevelData level = MakeLevel({{0, 0, 0, goldEnds ? kTypeGold : 1, 5},
                                  {2, 0, 0, 1, 7},
                                  {4, 0, 0, 1, 7},
                                  {6, 0, 0, goldEnds ? kTypeGold : 1, 5}});
    level.minX = 0, level.maxX = 6, level.minY = 0, level.maxY = 0;
    level.minStepTask = minTask;
    level.maxStepTask = maxTask;
    return level;
}

struct PlayFixture : testing::Test {
    CPathBuilder builder;
    CMahjongPlay play;
    void SetUp() override {
        builder.SetQuiet(true);
        RuleRandom().Reseed(7);
    }
    // Takes `pairs` available pairs; those after the first `landed` stay in flight.
    void TakePairs(int pairs, int landed) {
        for (int pair = 0; pair < pairs; ++pair) {
            const auto [a, b] = MahjongRules::FindAvailablePair(play.Board());
            play.Select(a);
            play.Select(b);
            if (pair < landed)
                play.FinishTake(a, b);
        }
    }
};

} // namespace

TEST_F(PlayFixture, WrongPickMovesTheSelectionAndAPairIsTaken) {
    ASSERT_TRUE(play.Start(Row(false), false, CBoardGeometry{}, builder));
    EXPECT_EQ(play.Select(1).outcome, SELECT_BLOCKED) << "a tile between two others is blocked";
    EXPECT_EQ(play.Select(0).outcome, SELECT_CHOSEN);
    EXPECT_EQ(play.Select(0).outcome, SELECT_SAME);
    EXPECT_EQ(play.Steps(), 0);

    // Make the outer tiles differ: a wrong pair moves the selection and takes nothing.
    play.Board().Tile(3).suit = 9;
    CSelectResult wrong = play.Select(3);
    EXPECT_EQ(wrong.outcome, SELECT_CHOSEN);
    EXPECT_EQ(wrong.previous, 0);
    EXPECT_FALSE(play.Board().Tile(0).selected);
    EXPECT_EQ(play.Steps(), 0);

    play.Board().Tile(3).suit = 5;
    play.ClearSelection();
    play.Select(0);
    const CSelectResult taken = play.Select(3);
    ASSERT_EQ(taken.outcome, SELECT_TAKEN);
    EXPECT_EQ(taken.first, 0);
    EXPECT_EQ(taken.second, 3);
    EXPECT_EQ(play.Steps(), 1);
    EXPECT_TRUE(play.Board().Tile(0).taken);
    EXPECT_EQ(play.Board().Cell(0, 0, 0), -1) << "the grid forgets a taken tile at once";
    EXPECT_FALSE(play.Board().Tile(1).blocked) << "the middle tiles are free after the take";
    EXPECT_EQ(play.Select(0).outcome, SELECT_IGNORED) << "a flying tile cannot be picked";
}

TEST_F(PlayFixture, NormalModeIsWonWithTheLastGoldPair) {
    ASSERT_TRUE(play.Start(Row(true, 1, 2), false, CBoardGeometry{}, builder));
    EXPECT_EQ(play.GoldTotal(), 2);
    play.Select(0);
    const CSelectResult taken = play.Select(3);
    ASSERT_EQ(taken.outcome, SELECT_TAKEN);
    EXPECT_EQ(taken.goldInPair, 2);
    play.FinishTake(taken.first, taken.second);
    EXPECT_EQ(play.CheckEndOfMove(), END_WON) << "ordinary tiles may stay on the table";
    EXPECT_EQ(play.Stars(), 3);
    EXPECT_TRUE(play.IsOver());
    EXPECT_EQ(play.Select(1).outcome, SELECT_IGNORED) << "nothing is taken after the win";
}

TEST_F(PlayFixture, RelaxedModeClearsTheBoardWithAChargedShuffle) {
    ASSERT_TRUE(play.Start(Row(true, 0, 0), true, CBoardGeometry{}, builder));
    EXPECT_TRUE(play.IsShuffleReady()) << "relaxed play starts charged";
    play.Select(0);
    CSelectResult r = play.Select(3);
    ASSERT_EQ(r.outcome, SELECT_TAKEN);
    play.FinishTake(r.first, r.second);
    EXPECT_EQ(play.CheckEndOfMove(), END_PLAY_ON) << "relaxed play needs every tile";
    play.Select(1);
    r = play.Select(2);
    ASSERT_EQ(r.outcome, SELECT_TAKEN);
    play.FinishTake(r.first, r.second);
    EXPECT_EQ(play.CheckEndOfMove(), END_WON);
    EXPECT_EQ(play.Stars(), 3) << "two steps against goals of 0 still score three in relaxed mode";
}

TEST_F(PlayFixture, DeadEndsAndTheShuffleCharge) {
    // Two stacks of two, a gold tile at the bottom: the top faces differ, so no pair is free.
    CLevelData level = MakeLevel({{0, 0, 0, kTypeGold, 5}, {10, 0, 0, 1, 5}, {0, 0, 1, 1, 6}, {10, 0, 1, 1, 7}});
    level.minX = 0, level.maxX = 10, level.minY = 0, level.maxY = 0;
    ASSERT_TRUE(play.Start(level, false, CBoardGeometry{}, builder));
    // Faces were preset, so the builder kept them.
    ASSERT_EQ(play.Board().Tile(3).suit, 7);
    EXPECT_EQ(play.CheckEndOfMove(), END_OFFER_SHUFFLE) << "the shuffle is charged at the start";
    EXPECT_EQ(play.CheckEndOfMove(true), END_PLAY_ON) << "the tutorial level never reports a dead end";
    play.Shuffle(builder);
    EXPECT_EQ(play.ShuffleCharge(), 0);
    EXPECT_FLOAT_EQ(play.ShuffleFill(), 0.0f);
    for (CTile& tile : play.Board().Tiles())
        tile.suit = 5 + tile.index; // no two alike again
    EXPECT_EQ(play.CheckEndOfMove(), END_NO_SHUFFLE);
    play.Board().Tile(2).removed = true;
    play.Board().ClearCell(play.Board().Tile(2));
    play.Board().Tile(3).removed = true;
    play.Board().ClearCell(play.Board().Tile(3));
    MahjongRules::RefreshBlocked(play.Board());
    play.Board().Tile(1).removed = true;
    play.Board().ClearCell(play.Board().Tile(1));
    EXPECT_EQ(play.CheckEndOfMove(), END_DEADLOCK) << "one free tile left cannot be helped by a shuffle";
}

TEST_F(PlayFixture, TenPairsRechargeTheShuffleOnce) {
    CLevelData level = FlatBlock(11, 2); // 22 tiles, two free columns at each end
    level.minX = 0, level.maxX = 20, level.minY = 0, level.maxY = 2;
    ASSERT_TRUE(play.Start(level, false, CBoardGeometry{}, builder));
    play.Shuffle(builder);
    // The builder's own takes clear its deal whatever the seed; a greedy pick may dead-end.
    const std::vector<std::pair<int, int>> order = builder.TakeOrder();
    ASSERT_GE(order.size(), 10u);
    int readyCount = 0;
    for (int pair = 0; pair < 10; ++pair) {
        const auto [a, b] = order[std::size_t(pair)];
        ASSERT_TRUE(play.Board().Tile(a).IsFree() && play.Board().Tile(b).IsFree())
            << "the builder's deal keeps its pair free at pair " << pair;
        play.Select(a);
        const CSelectResult r = play.Select(b);
        ASSERT_EQ(r.outcome, SELECT_TAKEN);
        readyCount += r.shuffleJustReady ? 1 : 0;
        EXPECT_EQ(play.IsShuffleReady(), pair == 9);
        play.FinishTake(r.first, r.second);
    }
    EXPECT_EQ(readyCount, 1);
    EXPECT_FLOAT_EQ(play.ShuffleFill(), 0.9f);
}

TEST_F(PlayFixture, RelaxedUndoPutsPairsBackUntilTheShuffle) {
    CLevelData level = FlatBlock(11, 2);
    level.minX = 0, level.maxX = 20, level.minY = 0, level.maxY = 2;
    ASSERT_TRUE(play.Start(level, true, CBoardGeometry{}, builder));
    EXPECT_FALSE(play.CanUndo()) << "nothing taken yet";
    struct Snapshot {
        std::vector<int> cells;
        std::vector<bool> blocked;
        int steps, gold, charge;
    };
    auto snapshot = [this] {
        Snapshot s{{}, {}, play.Steps(), play.GoldTaken(), play.ShuffleCharge()};
        for (const CTile& tile : play.Board().Tiles()) {
            s.cells.push_back(play.Board().Cell(tile.x, tile.y, tile.floor));
            s.blocked.push_back(tile.blocked);
        }
        return s;
    };
    std::vector<Snapshot> before;
    std::vector<CSelectResult> takes;
    for (int pair = 0; pair < 3; ++pair) {
        before.push_back(snapshot());
        const auto [a, b] = MahjongRules::FindAvailablePair(play.Board());
        ASSERT_GE(a, 0);
        play.Select(a);
        takes.push_back(play.Select(b));
        ASSERT_EQ(takes.back().outcome, SELECT_TAKEN);
        EXPECT_TRUE(takes.back().newTake);
        EXPECT_FALSE(play.CanUndo()) << "a pair in flight is not back yet";
        play.FinishTake(a, b);
    }
    for (int undo = 2; undo >= 1; --undo) {
        const std::optional<CTakenPair> back = play.Undo();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->first, takes[std::size_t(undo)].first);
        const Snapshot now = snapshot();
        const Snapshot& then = before[std::size_t(undo)];
        EXPECT_EQ(now.cells, then.cells) << "undo " << undo;
        EXPECT_EQ(now.blocked, then.blocked) << "undo " << undo;
        EXPECT_EQ(now.steps, then.steps);
        EXPECT_EQ(now.charge, then.charge);
        EXPECT_TRUE(play.Board().Tile(back->first).IsFree());
    }
    // Taking an undone pair again is no new take for the trophies.
    play.Select(takes[1].first);
    const CSelectResult again = play.Select(takes[1].second);
    ASSERT_EQ(again.outcome, SELECT_TAKEN);
    EXPECT_FALSE(again.newTake);
    play.FinishTake(again.first, again.second);

    play.Shuffle(builder);
    EXPECT_FALSE(play.CanUndo()) << "a shuffle clears the history";
    EXPECT_FALSE(play.Undo());

    CMahjongPlay normal;
    ASSERT_TRUE(normal.Start(level, false, CBoardGeometry{}, builder));
    const auto [a, b] = MahjongRules::FindAvailablePair(normal.Board());
    normal.Select(a);
    normal.Select(b);
    normal.FinishTake(a, b);
    EXPECT_FALSE(normal.Undo()) << "normal play counts steps for stars: no undo";
}

TEST_F(PlayFixture, RelaxedRedoTakesUndonePairsAgainUntilANewTakeOrAShuffle) {
    CLevelData level = FlatBlock(11, 2);
    level.minX = 0, level.maxX = 20, level.minY = 0, level.maxY = 2;
    ASSERT_TRUE(play.Start(level, true, CBoardGeometry{}, builder));
    std::vector<std::pair<int, int>> taken;
    for (int pair = 0; pair < 3; ++pair) {
        const auto [a, b] = MahjongRules::FindAvailablePair(play.Board());
        ASSERT_GE(a, 0);
        play.Select(a);
        play.Select(b);
        play.FinishTake(a, b);
        taken.push_back({a, b});
    }
    EXPECT_FALSE(play.CanRedo()) << "nothing undone yet";
    ASSERT_TRUE(play.Undo());
    ASSERT_TRUE(play.Undo());
    EXPECT_EQ(play.Steps(), 1);
    // The pair undone last comes first, as a take with its flight still to come.
    for (int pair = 1; pair <= 2; ++pair) {
        ASSERT_TRUE(play.CanRedo());
        const CSelectResult again = play.Redo();
        ASSERT_EQ(again.outcome, SELECT_TAKEN);
        EXPECT_EQ(std::pair(again.first, again.second), taken[std::size_t(pair)]);
        EXPECT_FALSE(again.newTake) << "a pair taken before counts once for the trophies";
        EXPECT_EQ(play.Steps(), pair + 1);
        EXPECT_FALSE(play.Board().Tile(again.first).IsOnBoard());
        play.FinishTake(again.first, again.second);
    }
    EXPECT_FALSE(play.CanRedo()) << "everything undone is taken again";
    EXPECT_TRUE(play.CanUndo()) << "and can be undone once more";

    // A take of the player's own forgets what was undone.
    ASSERT_TRUE(play.Undo());
    const auto [a, b] = MahjongRules::FindAvailablePair(play.Board());
    play.Select(a);
    play.Select(b);
    play.FinishTake(a, b);
    EXPECT_FALSE(play.CanRedo()) << "a new take clears the redo";
    EXPECT_EQ(play.Redo().outcome, SELECT_IGNORED);
    // So does a shuffle.
    ASSERT_TRUE(play.Undo());
    ASSERT_TRUE(play.CanRedo());
    play.Shuffle(builder);
    EXPECT_FALSE(play.CanRedo()) << "a shuffle clears the redo";
}

TEST_F(PlayFixture, ASavedLevelComesBackExactlyAndDamagedStatesAreRefused) {
    CLevelData level = FlatBlock(11, 2);
    level.minX = 0, level.maxX = 20, level.minY = 0, level.maxY = 2;
    ASSERT_TRUE(play.Start(level, true, CBoardGeometry{}, builder));
    TakePairs(3, 2); // the last pair is still in flight when the state is kept
    const CMahjongPlay::SavedState saved = play.SaveState();

    CMahjongPlay back;
    ASSERT_TRUE(back.RestoreState(level, true, CBoardGeometry{}, saved));
    EXPECT_EQ(back.SaveState(), saved);
    EXPECT_EQ(back.Steps(), 3);
    for (int i = 0; i < play.Board().Size(); ++i) {
        const CTile& a = play.Board().Tile(i);
        const CTile& b = back.Board().Tile(i);
        EXPECT_EQ(a.suit, b.suit);
        EXPECT_EQ(a.IsOnBoard(), b.IsOnBoard()) << i;
        EXPECT_EQ(a.blocked, b.blocked) << i;
        EXPECT_EQ(play.Board().Cell(a.x, a.y, a.floor), back.Board().Cell(b.x, b.y, b.floor)) << i;
    }
    EXPECT_TRUE(back.Undo()) << "the undo history came back too";
    EXPECT_EQ(back.Steps(), 2);

    struct Damage {
        const char* what;
        std::function<void(CMahjongPlay::SavedState&)> apply;
    } damages[] = {
        {"a list missing", [](auto& s) { s.erase("gone"); }},
        {"another layout", [](auto& s) { s["suit"].pop_back(); }},
        {"a face out of range", [](auto& s) { s["suit"][0] = 77; }},
        {"a tile gone twice", [](auto& s) { s["gone"][1] = s["gone"][0]; }},
        {"a tile index outside", [](auto& s) { s["gone"][0] = 5000; }},
        {"undo of a tile on the board",
         [](auto& s) {
             int onBoard = 0;
             while (std::find(s["gone"].begin(), s["gone"].end(), onBoard) != s["gone"].end())
                 ++onBoard;
             s["history"][0] = onBoard;
         }},
        {"negative steps", [](auto& s) { s["counters"][0] = -4; }},
    };
    for (const Damage& damage : damages) {
        CMahjongPlay::SavedState bad = saved;
        damage.apply(bad);
        CMahjongPlay refused;
        EXPECT_FALSE(refused.RestoreState(level, true, CBoardGeometry{}, bad)) << damage.what;
        EXPECT_EQ(refused.Board().Size(), 0) << damage.what;
    }
}

// Counters beyond what the level can reach, and faces or types the level does not have, are
// refused like any other damage: play would overflow or show tiles the level never had.
TEST_F(PlayFixture, StatesBeyondTheLevelAreRefused) {
    CLevelData level = FlatBlock(11, 2, 5); // tiles 0, 5, 10, 15 and 20 gold
    level.minX = 0, level.maxX = 20, level.minY = 0, level.maxY = 2;
    ASSERT_TRUE(play.Start(level, true, CBoardGeometry{}, builder));
    TakePairs(3, 3);
    const CMahjongPlay::SavedState saved = play.SaveState();
    {
        CMahjongPlay back;
        ASSERT_TRUE(back.RestoreState(level, true, CBoardGeometry{}, saved)) << "the undamaged state fits";
    }
    const int big = std::numeric_limits<int>::max();
    struct Damage {
        const char* what;
        std::function<void(CMahjongPlay::SavedState&)> apply;
    } damages[] = {
        {"steps at the int limit", [big](auto& s) { s["counters"][0] = s["counters"][3] = big; }},
        {"more steps than pairs", [](auto& s) { s["counters"][0] = s["counters"][3] = 12; }},
        {"most steps at the int limit", [big](auto& s) { s["counters"][3] = big; }},
        {"more gold than the level has", [](auto& s) { s["counters"][1] = 6; }},
        {"negative gold", [](auto& s) { s["counters"][1] = -1; }},
        {"charge at the int limit", [big](auto& s) { s["counters"][2] = big; }},
        {"charge beyond the steps", [](auto& s) { s["counters"][2] = 4; }},
        {"negative charge", [](auto& s) { s["counters"][2] = -1; }},
        {"gold where the level has none", [](auto& s) { s["type"][1] = kTypeGold; }},
        {"no gold where the level has it", [](auto& s) { s["type"][0] = 1; }},
        {"a type outside the range", [](auto& s) { s["type"][1] = -7; }},
        {"a mark where the level has none", [](auto& s) { s["suit"][1] = SUIT_MARK_FIRST; }},
        {"the extra face where the level has none", [](auto& s) { s["suit"][1] = SUIT_EXTRA; }},
        {"a silver look on an ordinary tile", [](auto& s) { s["silver"][1] = 1; }},
        {"a silver flag outside 0 and 1", [](auto& s) { s["silver"][0] = 9; }},
        {"undo steps at the int limit", [big](auto& s) { s["history"][2] = big; }},
        {"negative undo steps", [](auto& s) { s["history"][2] = -1; }},
        {"undo gold beyond the level", [](auto& s) { s["history"][3] = 6; }},
        {"undo charge at the int limit", [big](auto& s) { s["history"][4] = big; }},
        {"undo of one tile twice", [](auto& s) { s["history"][1] = s["history"][0]; }},
    };
    for (const Damage& damage : damages) {
        CMahjongPlay::SavedState bad = saved;
        damage.apply(bad);
        CMahjongPlay refused;
        EXPECT_FALSE(refused.RestoreState(level, true, CBoardGeometry{}, bad)) << damage.what;
        EXPECT_EQ(refused.Board().Size(), 0) << damage.what;
    }
}
