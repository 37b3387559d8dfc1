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
