#include "shell/LevelLaunch.h"
#include "shell/ShellRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace ShellRules;

TEST(ShellRules, VolumesFromSavesStayInPercentRange) {
    const struct {
        float in, out;
    } cases[] = {{-5.0f, 0.0f},    {0.0f, 0.0f},    {37.5f, 37.5f},    {100.0f, 100.0f},
                 {250.0f, 100.0f}, {1e30f, 100.0f}, {-INFINITY, 0.0f}, {NAN, 50.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampVolume(c.in), c.out) << c.in;
}

TEST(ShellRules, PacksAndLevelsOpenWithProgress) {
    // Nothing completed: pack 1 and its level 1 only.
    EXPECT_TRUE(IsPackOpen(0, 0, 20));
    EXPECT_FALSE(IsPackOpen(1, 0, 20));
    EXPECT_TRUE(IsLevelOpen(1, 0));
    EXPECT_FALSE(IsLevelOpen(2, 0));
    // Level 1 done opens level 2; 19 done keeps pack 2 shut; all 20 open it.
    EXPECT_TRUE(IsLevelOpen(2, 1));
    EXPECT_FALSE(IsPackOpen(1, 19, 20));
    EXPECT_TRUE(IsPackOpen(1, 20, 20));
    EXPECT_TRUE(IsLevelOpen(21, 20));
    EXPECT_FALSE(IsLevelOpen(22, 20));
    EXPECT_TRUE(IsPackOpen(0, 0, 0)); // a broken configuration still leaves the first pack
}

TEST(LevelNumbering, GlobalNumbersAndSuccessors) {
    struct Case {
        LevelRequest level;
        int global;
        LevelRequest next;
    };
    for (const Case& c : {Case{{1, 1, 0}, 1, {1, 2, 0}}, Case{{1, 19, 1}, 19, {1, 20, 1}},
                          Case{{1, 20, 0}, 20, {2, 1, 0}}, Case{{2, 1, 0}, 21, {2, 2, 0}},
                          Case{{3, 20, 1}, 60, {4, 1, 1}}}) {
        EXPECT_EQ(GlobalLevel(c.level.pack, c.level.level, 20), c.global);
        EXPECT_EQ(NextLevel(c.level, 20), c.next) << c.level.pack << "-" << c.level.level;
    }
}

TEST(ShellRules, PagesCoverEveryItem) {
    EXPECT_EQ(PageCount(20, 10), 2);
    EXPECT_EQ(PageCount(21, 10), 3);
    EXPECT_EQ(PageCount(0, 10), 1);
    EXPECT_EQ(PageCount(16, 8), 2);
    EXPECT_EQ(PageOf(9, 10), 0);
    EXPECT_EQ(PageOf(10, 10), 1);
    EXPECT_EQ(PageOf(-1, 10), 0);
}

TEST(ShellRules, PlaylistNeverRepeatsTheTrackJustPlayed) {
    std::mt19937 engine(7);
    auto random = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); };
    for (int count : {2, 3, 5}) {
        int previous = NextTrack(count, -1, random);
        std::vector<int> seen(std::size_t(count), 0);
        for (int i = 0; i < 2000; ++i) {
            const int next = NextTrack(count, previous, random);
            ASSERT_NE(next, previous) << count;
            ASSERT_GE(next, 0);
            ASSERT_LT(next, count);
            ++seen[std::size_t(next)];
            previous = next;
        }
        for (int hits : seen)
            EXPECT_GT(hits, 2000 / count / 2) << "every track comes up, count " << count;
    }
    EXPECT_EQ(NextTrack(1, 0, random), 0);   // a single track plays again
    EXPECT_EQ(NextTrack(0, -1, random), -1); // nothing to play
    // A random source out of range is kept inside the list.
    EXPECT_EQ(NextTrack(3, 2, [](int) { return 99; }), 1);
}
