#include "mahjong/LevelPlayCheck.h"

#include <gtest/gtest.h>

namespace {

// Tiles of the given (type, suit) pairs, each on its own anchor.
std::vector<CLevelObject> Tiles(std::initializer_list<std::pair<int, int>> tiles) {
    std::vector<CLevelObject> objects;
    int x = 0;
    for (auto [type, suit] : tiles)
        objects.push_back({x += 2, 0, 0, type, suit});
    return objects;
}

} // namespace

TEST(LevelPlayCheck, FirstFailingCheckGivesTheEditorsMessage) {
    struct Case {
        std::vector<CLevelObject> tiles;
        const char* play;
        const char* save;
    };
    const Case cases[] = {
        {{}, "No tiles on grid.", ""},
        {Tiles({{1, 0}, {1, 0}}), "No gold tiles on grid.", ""},
        {Tiles({{3, 0}, {3, 0}, {1, 0}}), "Tiles count must be multiply 2!", "Tiles count must be multiply 2!"},
        {Tiles({{3, 0}, {1, 0}}), "Gold tiles count must be multiply 2!", "Gold tiles count must be multiply 2!"},
        {Tiles({{3, 5}, {3, 0}}), "Some tiles haven't pair!", "Some tiles haven't pair!"},
        // An odd tile count with an unpaired face: play names the count, save the pair first.
        {Tiles({{3, 5}, {3, 0}, {1, 0}}), "Tiles count must be multiply 2!", "Some tiles haven't pair!"},
        {Tiles({{3, 5}, {3, 5}, {1, 36}, {1, 37}, {2, 44}, {2, 47}}), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidateForPlay(c.tiles), c.play) << c.play;
        EXPECT_EQ(ValidateForSave(c.tiles), c.save) << c.play;
    }
}

TEST(LevelPlayCheck, PairProblemNamesTheFirstUnpairedFace) {
    const std::pair<std::vector<CLevelObject>, const char*> cases[] = {
        {Tiles({{1, 9}, {1, 3}, {1, 3}, {1, 7}}), "tile with suit 7 haven't pair"},
        {Tiles({{1, 39}, {1, 40}, {1, 41}}), "one of flower haven't pair"},
        {Tiles({{1, 35}}), "one of season haven't pair"},
        {Tiles({{1, 39}, {1, 35}}), "one of flower haven't pair"},
        {Tiles({{1, 45}, {1, 45}, {1, 48}}), "tile with suit 45 haven't pair"},
        {Tiles({{1, 44}, {1, 44}}), "tile with suit 44 haven't pair"},
        {Tiles({{1, 43}, {1, 0}}), ""}, // face 43 and faceless tiles are not counted
    };
    for (const auto& [tiles, problem] : cases) {
        const CPairCheck check = CheckPairs(tiles);
        EXPECT_EQ(check.problem, problem);
        EXPECT_EQ(check.ok, std::string(problem).empty()) << problem;
    }
}

TEST(LevelPlayCheck, EveryTileAboveTheTableRestsOnTheFloorBelow) {
    // (x, y, floor) of each tile; the first in file order resting on nothing is named.
    const std::pair<std::vector<CLevelObject>, const char*> cases[] = {
        {{{0, 0, 0}, {4, 0, 0}, {1, 0, 1}, {3, 1, 1}}, ""}, // straddles and half overhangs rest
        {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, ""},           // a stair, each step on the one below
        {{{0, 0, 0}, {2, 0, 1}}, "tile at (2, 0) on floor 1 rests on nothing"}, // beside, not on
        {{{0, 0, 0}, {0, 2, 1}}, "tile at (0, 2) on floor 1 rests on nothing"},
        // Two floors up over a tile, with nothing between: the floor just below counts.
        {{{0, 0, 0}, {4, 4, 0}, {4, 4, 1}, {0, 0, 2}}, "tile at (0, 0) on floor 2 rests on nothing"},
    };
    for (const auto& [tiles, problem] : cases)
        EXPECT_EQ(FloatingTileProblem(tiles), problem);
}
