#include "platform/Screen.h"

#include <gtest/gtest.h>

using ORX::CScreen;
using ORX::Vector;

struct FitCase {
    float windowW, windowH;
    float scaleX, scaleY;
    float visibleW, visibleH;
    float offsetY;
};

class ScreenFit : public testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, MapsDesignSpaceOntoWindow) {
    const FitCase& c = GetParam();
    CScreen screen;
    screen.Fit(Vector(c.windowW, c.windowH));
    EXPECT_FLOAT_EQ(screen.scaleX, c.scaleX);
    EXPECT_FLOAT_EQ(screen.scaleY, c.scaleY);
    EXPECT_NEAR(screen.visibleArea.x, c.visibleW, 0.01);
    EXPECT_NEAR(screen.visibleArea.y, c.visibleH, 0.01);
    EXPECT_FLOAT_EQ(screen.offsetY, c.offsetY);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenFit,
                         testing::Values(
                             // preferred window: one design unit per pixel
                             FitCase{1366, 768, 1.0f, 1.0f, 1366, 768, 0},
                             // 5:4 stretches the base area over the whole window
                             FitCase{1280, 1024, 1.25f, 1024.0f / 768.0f, 1024, 768, 0},
                             // wide window: fit by height, more width shown
                             FitCase{1920, 1080, 1.40625f, 1.40625f, 1365.33f, 768, 0},
                             // narrower than 4:3: fit by width, 84 black rows above and below
                             FitCase{800, 768, 0.78125f, 0.78125f, 1024, 768, -84},
                             // exactly 4:3
                             FitCase{1024, 768, 1.0f, 1.0f, 1024, 768, 0}));

TEST(ScreenFit, MouseMapsWindowCentreToOriginAndClampsHeight) {
    CScreen screen;
    screen.Fit(Vector(800, 768));
    const Vector base(1024, 768);
    Vector centre = screen.WindowToDesign(400, 384, base);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3);
    // Pixel row 0 lies in the black band above the 600-pixel-high base area: clamped to the top edge.
    EXPECT_FLOAT_EQ(screen.WindowToDesign(400, 0, base).y, -384.0f);
    // The left window edge is the left edge of the base area.
    EXPECT_NEAR(screen.WindowToDesign(0, 384, base).x, -512.0f, 1e-3);
}

TEST(ScreenFit, MouseOnWideWindowReachesBeyondBaseWidth) {
    CScreen screen;
    screen.Fit(Vector(1920, 1080));
    Vector right = screen.WindowToDesign(1920, 540, Vector(1024, 768));
    EXPECT_NEAR(right.x, 1365.33f / 2.0f, 0.05);
    EXPECT_NEAR(right.y, 0.0f, 1e-3);
}
