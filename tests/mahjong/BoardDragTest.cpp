#include "mahjong/BoardDrag.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using ORX::Vector;

struct DragCase {
    const char* what;
    float scale;
    std::vector<Vector> pointer; // after the press at (100, 100), with the board at (10, 20)
    std::optional<Vector> board; // after the last move
    bool dragged;                // what the release reports
};

} // namespace

TEST(BoardDrag, ThresholdScaleAndClamp) {
    const Vector home(10, 20);
    const Vector range(200, 50);
    const std::vector<DragCase> cases = {
        {"scale 1 never drags", 1.0f, {{300, 300}}, std::nullopt, false},
        {"below scale 1 neither", 0.8f, {{300, 300}}, std::nullopt, false},
        {"30 units is not yet a drag", 1.5f, {{130, 100}}, std::nullopt, false},
        {"30 units on a slant is not yet one either", 1.5f, {{118, 124}}, std::nullopt, false},
        {"past 30 units the board follows", 1.5f, {{119, 124}}, Vector(29, 44), true},
        {"once started, small moves follow too", 1.5f, {{140, 100}, {101, 99}}, Vector(11, 19), true},
        {"kept within the range", 1.5f, {{1000, -1000}}, Vector(210, -30), true},
        {"on both sides", 1.5f, {{-1000, 1000}}, Vector(-190, 70), true},
    };
    for (const DragCase& c : cases) {
        CBoardDrag drag;
        drag.SetHome(home);
        drag.Press({100, 100}, home, c.scale);
        std::optional<Vector> board;
        for (const Vector& p : c.pointer)
            board = drag.Move(p, range);
        EXPECT_EQ(board, c.board) << c.what;
        EXPECT_EQ(drag.IsDragging(), c.dragged) << c.what;
        EXPECT_EQ(drag.Release(), c.dragged) << c.what;
        EXPECT_FALSE(drag.IsDragging()) << c.what;
        EXPECT_EQ(drag.Move({500, 500}, range), std::nullopt) << c.what << ": no drag after the release";
    }
}

TEST(BoardDrag, ASecondDragStartsWhereTheBoardWasLeft) {
    CBoardDrag drag;
    drag.SetHome({0, 0});
    drag.Press({0, 0}, {0, 0}, 2.0f);
    ASSERT_EQ(drag.Move({50, 0}, {100, 100}), Vector(50, 0));
    drag.Release();
    drag.Press({0, 0}, {50, 0}, 2.0f);
    EXPECT_EQ(drag.Move({80, 0}, {100, 100}), Vector(100, 0)) << "the range counts from the layout's place";
    EXPECT_EQ(drag.Move({-40, 0}, {100, 100}), Vector(10, 0));
}
