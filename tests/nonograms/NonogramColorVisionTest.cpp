#include "nonograms/NonogramColorVision.h"

#include <gtest/gtest.h>

namespace {
constexpr ORX::Color kRed = 0xFFD8343Au, kGreen = 0xFF44A43Fu, kBlue = 0xFF2F6FD0u, kYellow = 0xFFF5C933u,
                     kNavy = 0xFF1F2F6Bu, kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;
}

// Greys carry no hue, so every simulated vision leaves them (and alpha) as they are.
TEST(NonogramColorVision, GreysAndAlphaSurviveEverySimulation) {
    for (ORX::Color grey : {kBlack, 0xFF808080u, kWhite, 0x80404040u})
        for (EColorVision vision : kDichromacies) {
            const ORX::Color seen = SimulateColorVision(grey, vision);
            EXPECT_EQ(seen >> 24, grey >> 24);
            EXPECT_LE(ColorDifference(seen, grey), 0.5) << ColorVisionName(vision) << std::hex << grey;
        }
}

TEST(NonogramColorVision, DifferenceIsAMetricOnKnownPairs) {
    EXPECT_NEAR(ColorDifference(kRed, kRed), 0.0, 1e-9);
    EXPECT_NEAR(ColorDifference(kBlack, kWhite), 100.0, 0.5); // lightness 0 to 100
    EXPECT_NEAR(ColorDifference(kRed, kBlue), ColorDifference(kBlue, kRed), 1e-9);
    // Red and green are far apart for most players and all but merge under deuteranopia.
    EXPECT_GT(ColorDifference(kRed, kGreen), 50.0);
    EXPECT_LT(ColorDifference(SimulateColorVision(kRed, EColorVision::kDeuteranopia),
                              SimulateColorVision(kGreen, EColorVision::kDeuteranopia)),
              kMinPaletteDifference);
}

TEST(NonogramColorVision, ContrastAndClueChips) {
    EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 1e-6);
    EXPECT_NEAR(ContrastRatio(kRed, kRed), 1.0, 1e-9);
    EXPECT_EQ(ClueChipColor(kYellow), kClueDarkChip) << "light digits sit on the dark chip";
    EXPECT_EQ(ClueChipColor(kNavy), kClueLightChip) << "dark digits sit on the light chip";
    EXPECT_GE(ContrastRatio(kYellow, ClueChipColor(kYellow)), kMinClueContrast);
}

// The check names each fault once, with the colour names; a safe palette passes.
TEST(NonogramColorVision, PaletteCheckReportsMergingPairsAndFaintDigits) {
    const std::vector<ORX::Color> table = {kRed, kGreen, kBlue, 0xFF777777u};
    const std::vector<std::string> names = {"red", "green", "blue"};
    EXPECT_TRUE(CheckPaletteVision({0, 2}, table, names).empty());
    const auto merged = CheckPaletteVision({0, 1}, table, names);
    ASSERT_FALSE(merged.empty());
    EXPECT_NE(merged.front().find("red and green merge under deuteranopia"), std::string::npos) << merged.front();
    const auto faint = CheckPaletteVision({3}, table, names);
    ASSERT_EQ(faint.size(), 1u) << "a mid grey reaches 4.5:1 on neither chip";
    EXPECT_NE(faint.front().find("colour 3"), std::string::npos) << "unnamed colours go by id";
}
