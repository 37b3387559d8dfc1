#include "core/SineTable.h"
#include "support/LogCapture.h"
#include "ui/actions/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ORX::vesper::helpers;

namespace {

struct CurveCase {
    int row;
    float quarter, half, threeQuarters; // b = 0, c = 1, d = 1
};

// Reference values from Penner's equations evaluated in double precision.
const CurveCase kCurves[] = {
    {EASING_LINEAR, 0.25f, 0.5f, 0.75f},
    {EASING_QUAD_IN, 0.0625f, 0.25f, 0.5625f},
    {EASING_QUAD_OUT, 0.4375f, 0.75f, 0.9375f},
    {EASING_QUAD_IN_OUT, 0.125f, 0.5f, 0.875f},
    {EASING_QUAD_OUT_IN, 0.375f, 0.5f, 0.625f},
    {EASING_CUBIC_IN, 0.015625f, 0.125f, 0.421875f},
    {EASING_CUBIC_OUT, 0.578125f, 0.875f, 0.984375f},
    {EASING_CUBIC_IN_OUT, 0.0625f, 0.5f, 0.9375f},
    {EASING_CUBIC_OUT_IN, 0.4375f, 0.5f, 0.5625f},
    {EASING_ELASTIC_IN, -0.005524f, -0.015625f, 0.088388f},
    {EASING_ELASTIC_OUT, 0.911612f, 1.015625f, 1.005524f},
    {EASING_ELASTIC_IN_OUT, -0.020508f, 0.5f, 0.986446f},
    {EASING_CIRC_IN, 0.031754f, 0.133975f, 0.338562f},
    {EASING_CIRC_OUT, 0.661438f, 0.866025f, 0.968246f},
    {EASING_CIRC_IN_OUT, 0.066987f, 0.5f, 0.933013f},
    {EASING_CIRC_OUT_IN, 0.433013f, 0.5f, 0.566987f},
    {EASING_SINE_IN, 0.076120f, 0.292893f, 0.617317f},
    {EASING_SINE_OUT, 0.382683f, 0.707107f, 0.923880f},
    {EASING_SINE_OUT_IN, 0.353553f, 0.5f, 0.646447f},
    {EASING_SINE_IN_OUT, 0.146447f, 0.5f, 0.853553f},
};

void PrintTo(const CurveCase& c, std::ostream* out) { *out << "row " << c.row; }

// The sine rows read a 4096-entry table, good to about a thousandth.
float Tolerance(int row) { return row >= EASING_SINE_IN ? 2e-3f : 1e-4f; }

class EasingCurve : public testing::TestWithParam<CurveCase> {
protected:
    void SetUp() override { ORX::FillSineTable(); }
};

} // namespace

TEST_P(EasingCurve, StartsAtBeginAndEndsAtBeginPlusChange) {
    const CurveCase& curve = GetParam();
    EasingFunction ease = FindEasing(curve.row);
    ASSERT_NE(ease, nullptr);
    const float tolerance = Tolerance(curve.row);
    for (const float change : {1.0f, -40.0f, 300.0f}) {
        const float start = 10.0f, duration = 0.7f;
        EXPECT_NEAR(ease(0.0f, start, change, duration), start, tolerance * std::fabs(change)) << "change " << change;
        EXPECT_NEAR(ease(duration, start, change, duration), start + change, tolerance * std::fabs(change))
            << "change " << change;
    }
}

TEST_P(EasingCurve, MatchesReferenceValuesInBetween) {
    const CurveCase& curve = GetParam();
    EasingFunction ease = FindEasing(curve.row);
    ASSERT_NE(ease, nullptr);
    const float tolerance = Tolerance(curve.row);
    EXPECT_NEAR(ease(0.25f, 0.0f, 1.0f, 1.0f), curve.quarter, tolerance);
    EXPECT_NEAR(ease(0.5f, 0.0f, 1.0f, 1.0f), curve.half, tolerance);
    EXPECT_NEAR(ease(0.75f, 0.0f, 1.0f, 1.0f), curve.threeQuarters, tolerance);
    // Start value and duration only shift and stretch the curve (elastic in-out aside, whose
    // fixed period does not stretch).
    if (curve.row != EASING_ELASTIC_IN_OUT) {
        EXPECT_NEAR(ease(1.0f, 5.0f, 2.0f, 2.0f), 5.0f + 2.0f * curve.half, 2.0f * tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EasingCurve, testing::ValuesIn(kCurves),
                         [](const testing::TestParamInfo<CurveCase>& param) {
                             return "Row" + std::to_string(param.param.row);
                         });

TEST(EasingTable, ElasticInOutAmplitudeGrowsWithLargeChanges) {
    EasingFunction ease = FindEasing(EASING_ELASTIC_IN_OUT);
    // With a change above 1.5 the amplitude is the change itself: the curve scales linearly.
    const float small = ease(0.25f, 0.0f, 2.0f, 1.0f);
    const float large = ease(0.25f, 0.0f, 20.0f, 1.0f);
    EXPECT_NEAR(large, 10.0f * small, 1e-4f);
    // Below 1.5 the amplitude stays 1.5, so halving the change does not halve the overshoot.
    EXPECT_GT(std::fabs(ease(0.25f, 0.0f, 0.5f, 1.0f) - 0.5f * ease(0.25f, 0.0f, 1.0f, 1.0f)), 1e-4f);
}

TEST(EasingTable, MissingRowsFallBackToLinearWithAMessage) {
    for (const int row : {12, -1, 21, 1000}) {
        EXPECT_EQ(FindEasing(row), nullptr) << row;
        ORX::test::CLogCapture capture;
        EasingFunction ease = EasingOrLinear(row);
        const std::string printed = capture.Text();
        ASSERT_NE(ease, nullptr);
        EXPECT_FLOAT_EQ(ease(0.3f, 1.0f, 2.0f, 1.0f), 1.6f);
        EXPECT_NE(printed.find("ERROR: "), std::string::npos) << row;
        EXPECT_NE(printed.find(std::to_string(row)), std::string::npos) << row;
    }
    ORX::test::CLogCapture capture2;
    EXPECT_EQ(EasingOrLinear(EASING_CUBIC_IN), FindEasing(EASING_CUBIC_IN));
    EXPECT_EQ(capture2.Text(), "");
}
