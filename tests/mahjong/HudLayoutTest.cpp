#include "mahjong/HudLayout.h"

#include <gtest/gtest.h>

// On every visible area from 4:3 to 21:9 the panels stay on screen by the margin, the board
// keeps clear of them and of the top and bottom, and a screen with room draws the board whole.
TEST(MahjongHudLayout, PanelsOnScreenAndBoardBetweenThem) {
    struct Case {
        ORX::Vector visible;
        float panelScale;
        float boardScale;
    };
    const SMahjongHudSizes sizes;
    const float wide = 864.0f + 2.0f * (220.0f + 16.0f);
    const Case cases[] = {
        {{1024.0f, 768.0f}, 0.8f, (1024.0f - 2.0f * (176.0f + 16.0f)) / 864.0f}, // 4:3 and 5:4
        {{1097.0f, 768.0f}, 0.8f, (1097.0f - 2.0f * (176.0f + 16.0f)) / 864.0f}, // a small window
        {{wide - 1.0f, 768.0f}, 0.8f, 1.0f},                                     // just short of room
        {{1366.0f, 768.0f}, 1.0f, 1.0f},                                         // 16:9
        {{1820.4f, 768.0f}, 1.0f, 1.0f},                                         // 21:9
        {{1366.0f, 600.0f}, 1.0f, 600.0f / 720.0f},                              // low
    };
    for (const Case& c : cases) {
        const SMahjongHudLayout layout = LayOutMahjongHud(c.visible, sizes);
        const float panel = sizes.panelWidth * layout.panelScale;
        EXPECT_FLOAT_EQ(layout.panelScale, c.panelScale) << c.visible.x;
        EXPECT_NEAR(layout.boardScale, c.boardScale, 1e-4f) << c.visible.x;
        EXPECT_FLOAT_EQ(layout.leftX - panel / 2.0f, -c.visible.x / 2.0f + sizes.margin) << c.visible.x;
        EXPECT_FLOAT_EQ(layout.rightX + panel / 2.0f, c.visible.x / 2.0f - sizes.margin) << c.visible.x;
        const float halfBoard = sizes.board.x * layout.boardScale / 2.0f;
        EXPECT_LE(halfBoard, layout.rightX - panel / 2.0f - sizes.margin + 1e-3f) << c.visible.x;
        EXPECT_LE(sizes.board.y * layout.boardScale, c.visible.y + 1e-3f) << c.visible.x;
    }
}
