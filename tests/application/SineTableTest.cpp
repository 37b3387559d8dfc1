#include "core/SineTable.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SineTable, AgreesWithSineAndCosineAcrossTurns) {
    ORX::FillSineTable();
    for (float a = -12.0f; a <= 12.0f; a += 0.37f) {
        EXPECT_NEAR(ORX::FastSin(a), std::sin(a), 2e-3) << a;
        EXPECT_NEAR(ORX::FastCos(a), std::cos(a), 2e-3) << a;
    }
}

// Angles whose table units pass the int range (a spin rate times a long time)
// still follow the sine; the float rounding of such angles allows a loose bound.
TEST(SineTable, LargeAnglesStillFollowTheSine) {
    ORX::FillSineTable();
    const float angles[] = {3.0e5f, -3.0e5f, 5.0e5f, -8.0e5f, 1.25e6f};
    for (float a : angles) {
        EXPECT_NEAR(ORX::FastSin(a), std::sin(static_cast<double>(a)), 0.05) << a;
        EXPECT_NEAR(ORX::FastCos(a), std::cos(static_cast<double>(a)), 0.05) << a;
        float s = 2.0f, c = 2.0f;
        ORX::FastSinCos(a, s, c);
        EXPECT_EQ(s, ORX::FastSin(a)) << a;
        EXPECT_EQ(c, ORX::FastCos(a)) << a;
    }
}

TEST(SineTable, HugeAndNonFiniteAnglesGiveBoundedValues) {
    ORX::FillSineTable();
    const float angles[] = {1.0e30f, -1.0e30f, 3.0e38f, -3.0e38f, NAN, -NAN, INFINITY, -INFINITY};
    for (float a : angles) {
        float s = 2.0f, c = 2.0f;
        ORX::FastSinCos(a, s, c);
        for (float v : {ORX::FastSin(a), ORX::FastCos(a), s, c}) {
            EXPECT_TRUE(std::isfinite(v)) << a;
            EXPECT_LE(std::fabs(v), 1.0f) << a;
        }
    }
    // A non-finite angle reads as angle 0.
    EXPECT_EQ(ORX::FastSin(NAN), 0.0f);
    EXPECT_NEAR(ORX::FastCos(INFINITY), 1.0f, 1e-6);
}
