#include "nonograms/NonogramBalance.h"
#include "nonograms/NonogramClues.h"
#include "nonograms/NonogramFieldLayout.h"
#include "nonograms/NonogramLevelFile.h"
#include "nonograms/NonogramNumbering.h"
#include "ShippedPacks.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <string>

TEST(NonogramFieldLayout, CellsSectionsAndHitsAgree) {
    const SNonogramGrid grid; // 38 x 38, a 4-unit gap after every 5 cells
    EXPECT_EQ(grid.CellX(0), 0.0f);
    EXPECT_EQ(grid.CellX(4), 152.0f);
    EXPECT_EQ(grid.CellX(5), 194.0f) << "the section gap";
    EXPECT_EQ(grid.GridWidth(10), 384.0f);
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(grid.ColumnAt(grid.CellX(x) + 1.0f, 12), x);
        EXPECT_EQ(grid.ColumnAt(grid.CellX(x) + 37.0f, 12), x);
    }
    EXPECT_EQ(grid.ColumnAt(191.0f, 12), -1) << "inside the gap";
    EXPECT_EQ(grid.ColumnAt(-1.0f, 12), -1);
    EXPECT_EQ(grid.RowAt(grid.GridHeight(12) + 1.0f, 12), -1);
}

// Every puzzle of the library fits the 1366 x 768 play screen with its clues, and its clue
// numbers stay at a readable size.
TEST(NonogramFieldLayout, EveryShippedPuzzleFitsAndStaysReadable) {
    const SNonogramGrid grid;
    const float areaWidth = NonogramAreaWidth(1366.0f);
    const float areaHeight = NonogramAreaHeight(768.0f);
    pugi::xml_document balance;
    ASSERT_TRUE(balance.load_file((std::string(ORX_NONOGRAM_LIBRARY) + "/balance.xml").c_str()));
    int checked = 0;
    float smallest = 10.0f;
    const int packs = ShippedNonogramPacks();
    for (int pack = 1; pack <= packs; ++pack)
        for (int number = 1; number <= kDefaultLevelsInPack; ++number) {
            pugi::xml_document file;
            const std::string name =
                std::string(ORX_NONOGRAM_LIBRARY) + "/" + std::to_string(pack) + "/" + std::to_string(number) + ".xml";
            ASSERT_TRUE(file.load_file(name.c_str())) << name;
            SNonogramLevel level;
            ASSERT_TRUE(ReadLevelFile(file, ReadLevelBalance(balance, pack, number), level)) << name;
            const SNonogramClues clues = ComputeClues(level.solution);
            const SNonogramFit fit = FitNonogramField(grid, level.width, level.height, WidestRowClue(clues.rows),
                                                      LongestColumnClue(clues.columns), areaWidth, areaHeight);
            EXPECT_LE(fit.blockWidth * fit.scale, areaWidth + 0.01f) << name;
            EXPECT_LE(fit.blockHeight * fit.scale, areaHeight + 0.01f) << name;
            EXPECT_GE(fit.scale, kNonogramReadableScale) << name << " " << level.width << "x" << level.height;
            smallest = std::min(smallest, fit.scale);
            ++checked;
        }
    EXPECT_EQ(checked, packs * kDefaultLevelsInPack);
    std::printf("smallest field scale %.3f\n", smallest);
}
