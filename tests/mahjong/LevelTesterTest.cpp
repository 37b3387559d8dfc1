#include "BoardFixture.h"

#include "mahjong/LevelTester.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/TesterStatistics.h"
#include "rules/RuleRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

std::vector<CTestRunResult> Runs(std::initializer_list<int> wonSteps, int lost) {
    std::vector<CTestRunResult> results;
    for (int steps : wonSteps)
        results.push_back({true, steps, 0});
    for (int i = 0; i < lost; ++i)
        results.push_back({false, 3, 1});
    return results;
}

struct TesterFixture : testing::Test {
    TesterFixture() { builder.SetQuiet(true); }
    CPathBuilder builder;
    CLevelTester tester{builder};
};

} // namespace

TEST(TesterStatistics, SevenWinsOfTen) {
    std::vector<CTestRunResult> results = Runs({40, 40, 42, 40, 45, 42, 40}, 0);
    results.insert(results.begin() + 2, {false, 12, 0});
    results.insert(results.begin() + 5, {false, 30, 1});
    results.push_back({false, 7, 0});
    const CTesterStatistics stats = CTesterStatistics::FromResults(results);
    EXPECT_EQ(stats.frequentText, "steps 40: 4 (57%)\nsteps 42: 2 (28%)\nsteps 45: 1 (14%)");
    EXPECT_EQ(stats.wonText, "7/10");
    EXPECT_EQ(stats.minText, "40");
    EXPECT_EQ(stats.maxText, "45");
    EXPECT_EQ(stats.fewestText, "40 (57%)");
    EXPECT_TRUE(stats.showResults);
}

TEST(TesterStatistics, TiesKeepFirstAppearanceAndOnlyThreeLines) {
    const CTesterStatistics stats = CTesterStatistics::FromResults(Runs({50, 44, 50, 44, 47, 41}, 2));
    EXPECT_EQ(stats.frequentText, "steps 50: 2 (33%)\nsteps 44: 2 (33%)\nsteps 47: 1 (16%)");
    EXPECT_EQ(stats.fewestText, "41 (16%)");
    EXPECT_EQ(stats.wonText, "6/8");
}

TEST(TesterStatistics, NoWinHidesTheResults) {
    const CTesterStatistics stats = CTesterStatistics::FromResults(Runs({}, 5));
    EXPECT_EQ(stats.wonText, "0/5");
    EXPECT_FALSE(stats.showResults);
    EXPECT_EQ(stats.frequentText, "");
}

TEST(LevelTester, ShuffleNeedFromConfiguration) {
    EXPECT_EQ(CLevelTester::ShuffleNeedFromGrowth(10.0f), 0) << "the default 10.0 gives no need";
    EXPECT_EQ(CLevelTester::ShuffleNeedFromGrowth(0.1f), 10);
    EXPECT_EQ(CLevelTester::ShuffleNeedFromGrowth(0.0f), 0);
}

TEST_F(TesterFixture, FirstPairInListOrder) {
    // Free: 0 (5), 1 (9), 2 (9), 3 (5): the earlier tile 0 and its first partner 3.
    tester.Load(MakeLevel({{0, 0, 0, 1, 5}, {4, 0, 0, 1, 9}, {8, 0, 0, 3, 9}, {12, 0, 0, 1, 5}}));
    tester.Board().Tile(0).blocked = false;
    EXPECT_EQ(tester.FindFirstPair(), std::make_pair(0, 3));
    tester.Board().Tile(0).removed = true;
    EXPECT_EQ(tester.FindFirstPair(), std::make_pair(1, 2)) << "gold gets no preference, faceless never match";
}

TEST_F(TesterFixture, WinRulesPerMode) {
    // Free tiles with fixed faces; the gold 9s come after the 5s in list order.
    tester.Load(MakeLevel(
        {{0, 0, 0, 1, 5}, {4, 0, 0, 3, 9}, {8, 0, 0, 3, 9}, {12, 0, 0, 1, 5}, {16, 0, 0, 1, 7}, {20, 0, 0, 1, 7}}));
    const CTestRunResult normal = tester.RunOnce();
    EXPECT_TRUE(normal.won);
    EXPECT_EQ(normal.steps, 2) << "5-5 first, then the gold 9s: won with 7s left";

    tester.SetOptions({true, false, 0});
    const CTestRunResult relaxed = tester.RunOnce();
    EXPECT_TRUE(relaxed.won);
    EXPECT_EQ(relaxed.steps, 3) << "relaxed mode clears everything";
}

TEST_F(TesterFixture, DeadEndsAndShuffleCharge) {
    // Row 5 9 5 9 on one floor: 0 and 3 are free ends (5 and 9), no free pair until a new deal.
    const CLevelData crossed = MakeLevel({{0, 0, 0, 1, 5}, {2, 0, 0, 1, 9}, {4, 0, 0, 1, 5}, {6, 0, 0, 1, 9}});
    tester.Load(crossed);
    tester.SetOptions({false, true, 0});
    CTestRunResult lost = tester.RunOnce();
    EXPECT_FALSE(lost.won) << "no pair and no shuffle: a level without gold is still not won before a take";
    EXPECT_EQ(lost.steps, 0);

    tester.SetOptions({false, false, 10});
    RuleRandom().Reseed(4);
    const CTestRunResult shuffled = tester.RunOnce();
    EXPECT_EQ(shuffled.shuffles, 1) << "the charge starts full";
    EXPECT_TRUE(shuffled.won) << "with no gold the first pair wins";

    // A lone stack never yields a pair: with need 0 a run still ends, lost, after one new deal.
    tester.Load(MakeLevel({{4, 4, 0, 3, 7}, {4, 4, 1, 1, 8}}));
    tester.SetOptions({false, false, 0});
    const CTestRunResult stuck = tester.RunOnce();
    EXPECT_FALSE(stuck.won);
    EXPECT_EQ(stuck.shuffles, 1);

    // Empty level: nothing to take, lost.
    tester.Load(CLevelData{});
    EXPECT_TRUE(tester.IsTestWon()) << "an empty list counts as won";
    EXPECT_FALSE(tester.RunOnce().won) << "but a run without tiles finds no pair";
}

TEST_F(TesterFixture, LaterDeadEndNeedsARecharge) {
    // Three floors of crossed rows: dead ends come back after few takes.
    CLevelData level;
    for (int floor = 0; floor < 3; ++floor)
        for (int i = 0; i < 4; ++i)
            level.objects.push_back({i * 2, 0, floor, 1, 0});
    tester.Load(level);
    for (int need : {0, 10}) {
        tester.SetOptions({true, false, need});
        for (unsigned seed = 1; seed <= 40; ++seed) {
            RuleRandom().Reseed(seed);
            const CTestRunResult run = tester.RunOnce();
            if (need == 10) {
                EXPECT_LE(run.shuffles, 1) << "six pairs in all never recharge a need of ten";
            }
            EXPECT_LE(run.steps, 6);
        }
    }
}

// The editor's test window runs its tests a slice per frame while the rest of the game draws from
// rand; with its own seeded generator the figures still equal those of mahjong_tester.
TEST(LevelTester, SeededRunsIgnoreOtherUsersOfRand) {
    const CLevelData level = FlatBlock(6, 4, 3, 2);
    auto play = [&level](bool disturb) {
        CPathBuilder builder;
        builder.SetQuiet(true);
        CLevelTester tester{builder};
        tester.Load(level);
        tester.SetOptions({true, true, 0});
        CSeededRandom random{7};
        tester.SetRandom(std::ref(random));
        std::vector<std::pair<bool, int>> runs;
        for (int i = 0; i < 30; ++i) {
            if (disturb)
                std::rand();
            const CTestRunResult run = tester.RunOnce();
            runs.emplace_back(run.won, run.steps);
        }
        return runs;
    };
    const auto quiet = play(false);
    EXPECT_EQ(play(true), quiet);
    int won = 0;
    for (const auto& run : quiet)
        won += run.first ? 1 : 0;
    EXPECT_GT(won, 0);
    EXPECT_LT(won, 30) << "a layout that is sometimes lost, so the series matters";
}
