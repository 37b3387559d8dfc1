#include "mahjong/TakeFlight.h"

#include <gtest/gtest.h>

namespace {

const ORX::Vector kBoard(800.0f, 600.0f);
constexpr float kHalfTile = 27.0f;
constexpr float kScreenBottom = 768.0f;

} // namespace

// Whichever order the pair was picked in, the tile that lay further left takes the left curve,
// so the two never cross on their way down.
TEST(TakeFlight, TheTileFurtherLeftTakesTheLeftCurve) {
    struct Case {
        const char* what;
        ORX::Vector first, second;
        int left;
    } const cases[] = {
        {"first picked on the left", {100, 300}, {700, 50}, 3},
        {"first picked on the right", {700, 50}, {100, 300}, 8},
        {"one above the other keeps the first on the left", {400, 100}, {400, 500}, 3},
        {"a pixel apart", {400.5f, 100}, {400, 100}, 8},
    };
    for (const Case& c : cases) {
        const auto paths = TakeFlight::Paths({3, c.first}, {8, c.second}, kBoard, kHalfTile, kScreenBottom);
        EXPECT_EQ(paths[0].tile, c.left) << c.what;
        EXPECT_EQ(paths[0].tile + paths[1].tile, 11) << c.what << ": each tile flies once";
    }
}

// The curves rise above the board's middle and land side by side, a tile apart, fully below
// the screen, wherever the tiles started.
TEST(TakeFlight, BothCurvesLandSideBySideBelowTheScreen) {
    const auto paths = TakeFlight::Paths({0, {10, 20}}, {1, {790, 580}}, kBoard, kHalfTile, kScreenBottom);
    EXPECT_EQ(paths[0].end, ORX::Vector(400.0f - kHalfTile, kScreenBottom + kHalfTile));
    EXPECT_EQ(paths[1].end, ORX::Vector(400.0f + kHalfTile, kScreenBottom + kHalfTile));
    for (const TakeFlight::Path& path : paths) {
        EXPECT_EQ(path.control.x, path.end.x) << "the tile falls straight down at the end";
        EXPECT_LT(path.control.y, kBoard.y / 2.0f);
    }
}
