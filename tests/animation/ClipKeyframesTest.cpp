#include "core/SineTable.h"
#include "ui/ClipKeyframes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ORX::vesper::ui;
using ORX::vesper::helpers::EASING_LINEAR;
using ORX::vesper::helpers::EASING_SINE_IN_OUT;
using ORX::vesper::helpers::FindEasing;

namespace {

ClipKeyframe Key(float time, float x, float alpha = 255.0f) {
    ClipKeyframe k;
    k.centerX = 4.0f;
    k.centerY = 2.0f;
    k.time = time;
    k.x = x;
    k.alpha = alpha;
    return k;
}

} // namespace

class ClipKeyframesTest : public testing::Test {
protected:
    void SetUp() override { ORX::FillSineTable(); }
};

TEST_F(ClipKeyframesTest, ValuesAreEasedBetweenTheSurroundingKeyframes) {
    ClipKeyframe from = Key(0.0f, 0.0f, 0.0f), to = Key(1.0f, 100.0f, 255.0f);
    to.scaleX = 3.0f;
    to.scaleY = 0.0f;
    to.angle = 90.0f;
    to.y = -40.0f;
    const auto linear = PoseAt({from, to}, 0.25f, FindEasing(EASING_LINEAR));
    ASSERT_TRUE(linear);
    EXPECT_FLOAT_EQ(linear->x, 25.0f);
    EXPECT_FLOAT_EQ(linear->y, -10.0f);
    EXPECT_FLOAT_EQ(linear->scaleX, 1.5f);
    EXPECT_FLOAT_EQ(linear->scaleY, 0.75f);
    EXPECT_FLOAT_EQ(linear->angle, 22.5f);
    EXPECT_FLOAT_EQ(linear->alpha, 63.75f);
    EXPECT_EQ(linear->centerX, 4.0f);
    EXPECT_EQ(linear->centerY, 2.0f);

    const auto sine = PoseAt({from, to}, 0.25f, FindEasing(EASING_SINE_IN_OUT));
    ASSERT_TRUE(sine);
    EXPECT_NEAR(sine->x, 100.0f * (1.0f - std::cos(3.14159265f / 4.0f)) / 2.0f, 0.1f);
}

TEST_F(ClipKeyframesTest, TheSpanBetweenInnerKeyframesIsItsOwnTimeScale) {
    const auto pose = PoseAt({Key(0.0f, 0.0f), Key(0.5f, 10.0f), Key(0.75f, 30.0f), Key(1.0f, 0.0f)}, 0.625f,
                             FindEasing(EASING_LINEAR));
    ASSERT_TRUE(pose);
    EXPECT_FLOAT_EQ(pose->x, 20.0f);
}

TEST_F(ClipKeyframesTest, PosesOutsideTheKeyframesAreHeld) {
    const auto linear = FindEasing(EASING_LINEAR);
    EXPECT_FLOAT_EQ(PoseAt({Key(0.4f, 7.0f)}, 0.0f, linear)->x, 7.0f);
    EXPECT_FLOAT_EQ(PoseAt({Key(0.4f, 7.0f)}, 0.9f, linear)->x, 7.0f);
    EXPECT_FLOAT_EQ(PoseAt({Key(0.2f, 1.0f), Key(0.8f, 9.0f)}, 0.1f, linear)->x, 1.0f);
    EXPECT_FLOAT_EQ(PoseAt({Key(0.2f, 1.0f), Key(0.8f, 9.0f)}, 1.0f, linear)->x, 9.0f);
    EXPECT_FALSE(PoseAt({}, 0.5f, linear));
}

TEST_F(ClipKeyframesTest, KeyframesSharingATimeNeverDivideByZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto easing : {FindEasing(EASING_LINEAR), FindEasing(EASING_SINE_IN_OUT)}) {
        for (float t : {0.0f, 0.5f, 0.7f, 1.0f, nan}) {
            for (const auto& keys : {std::vector<ClipKeyframe>{Key(0.5f, 10.0f), Key(0.5f, 20.0f)},
                                     std::vector<ClipKeyframe>{Key(0.0f, 10.0f), Key(0.0f, 20.0f), Key(0.0f, 30.0f)},
                                     std::vector<ClipKeyframe>{Key(nan, 10.0f), Key(0.5f, 20.0f)}}) {
                const auto pose = PoseAt(keys, t, easing);
                ASSERT_TRUE(pose);
                EXPECT_TRUE(std::isfinite(pose->x)) << "t " << t;
                EXPECT_TRUE(pose->x == 10.0f || pose->x == 20.0f || pose->x == 30.0f) << pose->x;
            }
        }
    }
    // The jump happens at the shared time: the earlier pose before it, the later after it.
    const auto linear = FindEasing(EASING_LINEAR);
    EXPECT_FLOAT_EQ(PoseAt({Key(0.5f, 10.0f), Key(0.5f, 20.0f)}, 0.5f, linear)->x, 10.0f);
    EXPECT_FLOAT_EQ(PoseAt({Key(0.5f, 10.0f), Key(0.5f, 20.0f)}, 0.6f, linear)->x, 20.0f);
}
