#include "BoardFixture.h"

#include "mahjong/TileRules.h"
#include "rules/RuleRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace MahjongRules;

namespace {

bool Blocked(const CBoard& board, int index) {
    const CTile& tile = board.Tile(index);
    return IsTileBlocked(board, tile.x, tile.y, tile.floor);
}

} // namespace

TEST(TileRules, SideBlockingNeedsBothSides) {
    // The tested tile is index 0 at (10, 6, 0) in every case.
    struct Case {
        const char* what;
        std::initializer_list<CLevelObject> neighbours;
        bool blocked;
    };
    const Case cases[] = {
        {"alone", {}, false},
        {"both sides level", {{8, 6, 0, 1, 1}, {12, 6, 0, 1, 1}}, true},
        {"both sides, one row up and one down", {{8, 5, 0, 1, 1}, {12, 7, 0, 1, 1}}, true},
        {"only the left", {{8, 5, 0, 1, 1}}, false},
        {"right too far down", {{8, 6, 0, 1, 1}, {12, 8, 0, 1, 1}}, false},
        {"neighbours on another floor", {{8, 6, 1, 1, 1}, {12, 6, 1, 1, 1}, {7, 6, 0, 1, 1}}, false},
    };
    for (const Case& c : cases) {
        CLevelData level = MakeLevel({{10, 6, 0, 1, 1}});
        level.objects.insert(level.objects.end(), c.neighbours.begin(), c.neighbours.end());
        CBoard board;
        board.Load(level);
        EXPECT_EQ(IsSideBlocked(board, 10, 6, 0), c.blocked) << c.what;
    }
}

TEST(TileRules, GridEdgesAndTopFloor) {
    CBoard board = MakeBoard({{1, 4, 0, 1, 1},
                              {3, 4, 0, 1, 1},
                              {29, 4, 0, 1, 1},
                              {27, 4, 0, 1, 1},
                              {4, 10, 19, 1, 1},
                              {2, 10, 19, 1, 1},
                              {6, 10, 19, 1, 1}});
    EXPECT_FALSE(IsSideBlocked(board, 1, 4, 0)) << "x - 2 < 0: never side-blocked";
    EXPECT_FALSE(IsSideBlocked(board, 29, 4, 0)) << "x + 2 > 30: never side-blocked";
    EXPECT_FALSE(IsSideBlocked(board, 3, 4, 0)) << "nothing at x 5";
    EXPECT_TRUE(IsSideBlocked(board, 4, 10, 19));
    EXPECT_TRUE(Blocked(board, 4)) << "floor 19 can still be side-blocked";
    EXPECT_FALSE(Blocked(board, 5)) << "nothing above floor 19 and one side open";
    EXPECT_TRUE(IsAboveFree(board, 0, 0, 1)) << "cells off the grid are skipped";
}

TEST(TileRules, AboveWindowIsThreeByThree) {
    // Floor 3 tile at (10, 6); a floor 4 tile at (x + 1, y - 1) overlaps it, one at (x + 2, y) does not.
    CBoard overlapped = MakeBoard({{10, 6, 3, 1, 1}, {11, 5, 4, 1, 1}});
    CBoard beside = MakeBoard({{10, 6, 3, 1, 1}, {12, 6, 4, 1, 1}});
    EXPECT_TRUE(Blocked(overlapped, 0));
    EXPECT_FALSE(Blocked(beside, 0));
    EXPECT_FALSE(Blocked(overlapped, 1));
}

TEST(TileRules, RefreshSkipsTilesOffTheBoard) {
    CBoard board = MakeBoard({{10, 6, 0, 1, 1}, {10, 6, 1, 1, 1}, {20, 6, 0, 1, 2}});
    board.Tile(2).removed = true;
    board.Tile(2).blocked = true;
    RefreshBlocked(board);
    EXPECT_TRUE(board.Tile(0).blocked);
    EXPECT_FALSE(board.Tile(1).blocked);
    EXPECT_TRUE(board.Tile(2).blocked) << "a removed tile keeps its old flag";
    EXPECT_EQ(CountFreeTiles(board), 1);
}

TEST(TileRules, FindAvailablePairPrefersGold) {
    // Free tiles in a row with gaps: gold 5, gold 7, ordinary 5 -> gold 5 with ordinary 5.
    CBoard mixed = MakeBoard({{0, 0, 0, 3, 5}, {6, 0, 0, 3, 7}, {12, 0, 0, 1, 5}});
    // Gold 5, gold 5, ordinary 5 -> always the two gold tiles.
    CBoard goldPair = MakeBoard({{0, 0, 0, 1, 5}, {6, 0, 0, 3, 5}, {12, 0, 0, 3, 5}});
    RefreshBlocked(mixed);
    RefreshBlocked(goldPair);
    for (unsigned seed = 1; seed <= 50; ++seed) {
        RuleRandom().Reseed(seed);
        EXPECT_EQ(FindAvailablePair(mixed), std::make_pair(0, 2));
        auto pair = FindAvailablePair(goldPair);
        EXPECT_EQ(std::minmax(pair.first, pair.second), std::minmax(1, 2));
    }
}

TEST(TileRules, FindAvailablePairNeedsFreeMatchingTiles) {
    // Two 9s, but one lies under a third tile; marks 44 and 44 never match.
    CBoard board = MakeBoard({{0, 0, 0, 1, 9}, {8, 0, 0, 1, 9}, {8, 0, 1, 1, 3}, {14, 0, 0, 1, 44}, {20, 0, 0, 1, 44}});
    RefreshBlocked(board);
    EXPECT_EQ(FindAvailablePair(board), std::make_pair(-1, -1));
    // Any two free seasons pair; the answer is random among equal pairs but always a season pair.
    CBoard seasons = MakeBoard({{0, 0, 0, 1, 35}, {6, 0, 0, 1, 38}, {12, 0, 0, 1, 36}});
    RefreshBlocked(seasons);
    RuleRandom().Reseed(7);
    auto pair = FindAvailablePair(seasons);
    EXPECT_GE(pair.first, 0);
    EXPECT_NE(pair.first, pair.second);
}

TEST(TileRules, BlockersAboveOnlyWhenASideIsOpen) {
    // Tile 0 at (10, 6, 0): covered by tile 1, right neighbour only.
    CBoard open = MakeBoard({{10, 6, 0, 1, 1}, {9, 7, 1, 1, 1}, {12, 6, 0, 1, 1}});
    EXPECT_EQ(FindBlockers(open, 0), std::vector<int>({1}));
    // Both sides taken as well: above first, then the left and the right neighbours.
    CBoard closed = MakeBoard({{10, 6, 0, 1, 1}, {11, 6, 1, 1, 1}, {12, 6, 0, 1, 1}, {8, 5, 0, 1, 1}});
    EXPECT_EQ(FindBlockers(closed, 0), std::vector<int>({1, 3, 2}));
    // Floor 19 has nothing above.
    CBoard top = MakeBoard({{10, 6, 19, 1, 1}, {8, 6, 19, 1, 1}, {12, 6, 19, 1, 1}});
    EXPECT_EQ(FindBlockers(top, 0), std::vector<int>({1, 2}));
}

TEST(TileRules, TakePairClearsCellsAndSelection) {
    CBoard board = MakeBoard({{0, 0, 0, 1, 4}, {6, 0, 0, 1, 4}, {2, 0, 0, 1, 8}});
    board.Tile(0).selected = true;
    TakePair(board, 0, 1);
    for (int i : {0, 1}) {
        EXPECT_TRUE(board.Tile(i).taken);
        EXPECT_FALSE(board.Tile(i).selected);
        EXPECT_FALSE(board.Tile(i).IsOnBoard());
    }
    EXPECT_EQ(board.Cell(0, 0, 0), -1);
    EXPECT_EQ(board.Cell(6, 0, 0), -1);
    EXPECT_EQ(board.Cell(2, 0, 0), 2);
    RefreshBlocked(board);
    EXPECT_EQ(FindAvailablePair(board), std::make_pair(-1, -1)) << "the last tile alone has no pair";
}
