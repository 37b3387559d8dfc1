#include "WidgetKindsTest.h"

#include "ui/FocusFrame.h"

#include <algorithm>
#include <cmath>

using namespace ORX;
using namespace ORX::vesper::ui;

namespace {

// How far a point lies outside a w x h box whose corners are rounded by `radius` (negative inside).
float OutsideRoundedBox(float x, float y, float w, float h, float radius) {
    const float cx = std::clamp(x, radius, w - radius), cy = std::clamp(y, radius, h - radius);
    const float dx = x - cx, dy = y - cy;
    if (x >= radius && x <= w - radius)
        return std::max(-y, y - h);
    if (y >= radius && y <= h - radius)
        return std::max(-x, x - w);
    return std::hypot(dx, dy) - radius;
}

} // namespace

class FocusFrameTest : public WidgetKindsTest {};

TEST_F(FocusFrameTest, TheRingFollowsRoundedCornersAtOneDistance) {
    auto* frame = Add<CFocusFrame>();
    for (const float radius : {0.0f, 12.0f, 20.0f}) {
        frame->SetBox(10.0f, 20.0f, 100.0f, 40.0f, radius);
        const Mesh& ring = frame->Ring();
        ASSERT_FALSE(ring.vertices.empty());
        float nearest = 1e9f, farthest = -1e9f;
        for (const Vertex& v : ring.vertices) {
            const float d = OutsideRoundedBox(v.x, v.y, 100.0f, 40.0f, radius);
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
        }
        EXPECT_NEAR(nearest, 0.0f, 0.01f) << "radius " << radius << ": the ring touches the widget's edge";
        EXPECT_NEAR(farthest, 9.0f, 0.01f) << "radius " << radius << ": and is three widths of 3 thick all round";
    }
}

TEST_F(FocusFrameTest, ARadiusBeyondHalfTheHeightMakesAPill) {
    auto* frame = Add<CFocusFrame>();
    frame->SetBox(0.0f, 0.0f, 100.0f, 40.0f, 80.0f);
    for (const Vertex& v : frame->Ring().vertices)
        EXPECT_GE(OutsideRoundedBox(v.x, v.y, 100.0f, 40.0f, 20.0f), -0.01f);
}
