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

// The check names each fault once, with the colour names; a safe palette passes. (The red and
// blue here are the shipped ones: brighter ones lose their digits' contrast under a simulation.)
TEST(NonogramColorVision, PaletteCheckReportsMergingPairsAndFaintDigits) {
    const std::vector<ORX::Color> table = {0xFFB94342u, kGreen, 0xFF2F6BC3u, 0xFF777777u};
    const std::vector<std::string> names = {"red", "green", "blue"};
    EXPECT_TRUE(CheckPaletteVision({0, 2}, table, names).empty());
    const auto merged = CheckPaletteVision({0, 1}, table, names);
    ASSERT_FALSE(merged.empty());
    EXPECT_NE(merged.front().find("red and green merge under deuteranopia"), std::string::npos) << merged.front();
    const auto faint = CheckPaletteVision({3}, table, names);
    ASSERT_EQ(faint.size(), 1u) << "a mid grey reaches 4.5:1 on neither chip";
    EXPECT_NE(faint.front().find("colour 3"), std::string::npos) << "unnamed colours go by id";
}

// Every rule holds under both models of each dichromacy: these are faults only one of them sees.
TEST(NonogramColorVision, BothModelsOfEachDichromacyAreChecked) {
    const std::vector<ORX::Color> table = {kRed, 0xFFEE7A22u, 0xFFF08CB8u};
    const std::vector<std::string> names = {"red", "orange", "pink"};
    const auto digits = CheckPaletteVision({0}, table, names);
    ASSERT_EQ(digits.size(), 1u) << "normal vision reads this red at 4.6:1, deuteranopia does not";
    EXPECT_NE(digits.front().find("under deuteranopia"), std::string::npos) << digits.front();
    bool brettel = false, machado = false;
    for (const std::string& fault : CheckPaletteVision({1, 2}, table, names)) {
        brettel = brettel || fault.find("orange and pink merge under tritanopia (Brettel)") != std::string::npos;
        machado = machado || fault.find("tritanopia (Machado)") != std::string::npos;
    }
    EXPECT_TRUE(brettel) << "orange and pink are 7.6 apart under Brettel's tritanopia";
    EXPECT_FALSE(machado) << "and 10.6 under Machado's";
}

// Unknown cells and empty marks take a look no paint of the picture passes for.
TEST(NonogramColorVision, CellLooksKeepEveryPaintApart) {
    const ORX::Color kPaperWhite = 0xFFF4F1EAu, kSand = 0xFFEBD89Du;
    SCellLook look;
    ASSERT_TRUE(ChooseCellLook({kRed, kNavy}, look));
    EXPECT_EQ(look.unknown, SCellLook{}.unknown) << "most pictures keep the usual paper";
    for (const std::vector<ORX::Color>& colors :
         {std::vector<ORX::Color>{kPaperWhite, kBlack}, {kSand, 0xFF5D391Bu}, {kPaperWhite, 0xFF727272u, kBlack}}) {
        ASSERT_TRUE(ChooseCellLook(colors, look));
        EXPECT_NE(look.unknown, SCellLook{}.unknown) << "a white or sand picture gets another paper";
        EXPECT_GE(LookDifference(colors, look), kMinLookDifference);
        EXPECT_GE(ContrastRatio(look.unknown, look.emptyMark), kMinMarkContrast) << "the mark reads on the paper";
    }
    EXPECT_LT(LookDifference({kPaperWhite}, SCellLook{}), kMinLookDifference) << "white paint on white paper";
    // Every grey at once leaves no paper: the check says so and the usual look stays.
    std::vector<ORX::Color> greys;
    for (unsigned v = 0; v <= 255; v += 17)
        greys.push_back(0xFF000000u | v << 16 | v << 8 | v);
    EXPECT_FALSE(ChooseCellLook(greys, look));
    EXPECT_EQ(look.unknown, SCellLook{}.unknown);
}

// A crossed-out clue fades on its chip, but only as far as 3:1 under every vision.
TEST(NonogramColorVision, CrossedOutDigitsKeepThreeToOne) {
    for (ORX::Color digit : {kBlack, kYellow, kNavy, 0xFFB94342u, 0xFFF4F1EAu, 0xFF727272u}) {
        const ORX::Color chip = ClueChipColor(digit);
        const float alpha = DoneDigitAlpha(digit, chip);
        for (EColorVision vision : kAllVisions)
            EXPECT_GE(ContrastRatio(SimulateColorVision(BlendColor(digit, chip, alpha), vision),
                                    SimulateColorVision(chip, vision)),
                      kMinDoneContrast)
                << std::hex << digit << " " << ColorVisionName(vision);
    }
    EXPECT_LT(DoneDigitAlpha(kBlack, kClueLightChip), 0.6f) << "a strong digit can step well back";
    EXPECT_EQ(BlendColor(kBlack, kWhite, 0.5f), 0xFF808080u);
}
