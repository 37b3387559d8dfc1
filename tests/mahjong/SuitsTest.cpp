#include "mahjong/Suits.h"

#include <gtest/gtest.h>

TEST(Suits, MatchingTable) {
    struct Case {
        int a, b;
        bool match;
    };
    const Case cases[] = {
        {12, 12, true},  {35, 38, true},  {35, 39, false}, {39, 42, true},  {40, 40, true},
        {44, 47, true},  {47, 44, true},  {45, 48, true},  {46, 49, true},  {44, 44, false},
        {44, 12, false}, {12, 44, false}, {0, 0, false},   {0, 12, false},  {43, 43, true},
        {43, 46, false}, {1, 2, false},   {34, 35, false}, {38, 39, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TilesMatch(c.a, c.b), c.match) << c.a << " with " << c.b;
        EXPECT_EQ(TilesMatch(c.b, c.a), c.match) << "symmetry: " << c.b << " with " << c.a;
    }
}

TEST(Suits, BuilderLooksForTheCrosswiseMark) {
    EXPECT_EQ(BuilderWantedSuit(0), 0);
    EXPECT_EQ(BuilderWantedSuit(17), 17);
    EXPECT_EQ(BuilderWantedSuit(44), 47);
    EXPECT_EQ(BuilderWantedSuit(46), 49);
    EXPECT_EQ(BuilderWantedSuit(47), 44);
    EXPECT_EQ(BuilderWantedSuit(49), 46);
}
