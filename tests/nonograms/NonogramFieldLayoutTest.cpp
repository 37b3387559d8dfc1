#include "nonograms/NonogramBalance.h"
#include "nonograms/NonogramClues.h"
#include "nonograms/NonogramFieldLayout.h"
#include "nonograms/NonogramLevelFile.h"
#include "nonograms/NonogramNumbering.h"
#include "nonograms/NonogramPaletteLayout.h"
#include "ShippedPacks.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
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

// While playing the block of clues and grid is centred; once won the grid alone is.
TEST(NonogramFieldLayout, TheWonPictureIsCentredWithoutItsClues) {
    struct Case {
        int width, height;
        float rowSlots;
        int columnClues;
        float sceneWidth, sceneHeight;
    };
    const Case cases[] = {
        {10, 10, 4.0f, 3, 1366.0f, 768.0f}, {5, 5, 1.0f, 1, 1366.0f, 768.0f}, {25, 15, 9.5f, 8, 1920.0f, 1080.0f}};
    const SNonogramGrid grid;
    for (const Case& c : cases) {
        const SNonogramFit fit = FitNonogramField(grid, c.width, c.height, c.rowSlots, c.columnClues,
                                                  NonogramAreaWidth(c.sceneWidth), NonogramAreaHeight(c.sceneHeight));
        const float areaX = kNonogramMarginX + NonogramAreaWidth(c.sceneWidth) * 0.5f;
        const float areaY = kNonogramMarginY + NonogramAreaHeight(c.sceneHeight) * 0.5f;
        const SNonogramPlace block = PlaceNonogramBlock(fit, c.sceneWidth, c.sceneHeight);
        EXPECT_NEAR(block.x + fit.blockWidth * fit.scale * 0.5f, areaX, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(block.y + fit.blockHeight * fit.scale * 0.5f, areaY, 0.01f) << c.width << "x" << c.height;
        const SNonogramPlace won = PlaceNonogramPicture(grid, fit, c.width, c.height, c.sceneWidth, c.sceneHeight);
        const float gridX = won.x + (fit.rowCluesWidth + grid.GridWidth(c.width) * 0.5f) * fit.scale;
        const float gridY = won.y + (fit.columnCluesHeight + grid.GridHeight(c.height) * 0.5f) * fit.scale;
        EXPECT_NEAR(gridX, areaX, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(gridY, areaY, 0.01f) << c.width << "x" << c.height;
        EXPECT_LT(won.x, block.x) << "the picture moves left into the row clues' place";
        EXPECT_LT(won.y, block.y) << "and up into the column clues' place";
    }
}

// Every puzzle of the library fits the 1366 x 768 play screen with its clues, and its clue
// numbers stay at a readable size; with colour symbols beside them it still fits and the
// shapes are 10 pixels or more.
TEST(NonogramFieldLayout, EveryShippedPuzzleFitsAndStaysReadable) {
    EXPECT_GE(kNonogramSymbolSize * kNonogramReadableScale, 10.0f);
    EXPECT_LE(kNonogramSymbolSize + 2.0f,
              SNonogramGrid::kSymbolSlot * SNonogramGrid{}.cellWidth * SNonogramGrid::kClueSlot)
        << "a row clue's extra slot holds the shape";
    for (const float extra : {0.0f, SNonogramGrid::kSymbolSlot}) {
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
                const std::string name = std::string(ORX_NONOGRAM_LIBRARY) + "/" + std::to_string(pack) + "/" +
                                         std::to_string(number) + ".xml";
                ASSERT_TRUE(file.load_file(name.c_str())) << name;
                SNonogramLevel level;
                ASSERT_TRUE(ReadLevelFile(file, ReadLevelBalance(balance, pack, number), level)) << name;
                const SNonogramClues clues = ComputeClues(level.solution);
                const SNonogramFit fit =
                    FitNonogramField(grid, level.width, level.height, WidestRowClue(clues.rows, extra),
                                     LongestColumnClue(clues.columns), areaWidth, areaHeight);
                EXPECT_LE(fit.blockWidth * fit.scale, areaWidth + 0.01f) << name;
                EXPECT_LE(fit.blockHeight * fit.scale, areaHeight + 0.01f) << name;
                if (extra == 0.0f)
                    EXPECT_GE(fit.scale, kNonogramReadableScale) << name << " " << level.width << "x" << level.height;
                else // the shapes beside the numbers take room: the widest pictures shrink a little
                    EXPECT_GE(fit.scale * kNonogramSymbolSize, 10.0f) << name << ": colour symbols under 10 pixels";
                smallest = std::min(smallest, fit.scale);
                ++checked;
            }
        EXPECT_EQ(checked, packs * kDefaultLevelsInPack);
        std::printf("smallest field scale %.3f%s\n", smallest, extra > 0.0f ? " with colour symbols" : "");
    }
}

// One colour button per palette entry, in centred rows of at most three, fuller rows first; the
// items under the palette move down by the extra rows. Beyond the cap no more buttons appear.
TEST(NonogramPaletteLayout, ButtonsPerColourCount) {
    struct Case {
        int colors;
        std::vector<std::pair<float, float>> slots;
        float extraHeight;
    };
    const float p = kNonogramPalettePitchX, q = kNonogramPalettePitchY;
    const Case cases[] = {
        {0, {}, 0.0f},
        {1, {{0, 0}}, 0.0f},
        {2, {{-p / 2, 0}, {p / 2, 0}}, 0.0f},
        {3, {{-p, 0}, {0, 0}, {p, 0}}, 0.0f},
        {4, {{-p / 2, 0}, {p / 2, 0}, {-p / 2, q}, {p / 2, q}}, q},
        {5, {{-p, 0}, {0, 0}, {p, 0}, {-p / 2, q}, {p / 2, q}}, q},
        {6, {{-p, 0}, {0, 0}, {p, 0}, {-p, q}, {0, q}, {p, q}}, q},
        {9, {{-p, 0}, {0, 0}, {p, 0}, {-p, q}, {0, q}, {p, q}}, q},
    };
    for (const Case& c : cases) {
        const SNonogramPaletteLayout layout = LayOutNonogramPalette(c.colors);
        std::vector<std::pair<float, float>> slots;
        for (const auto& slot : layout.slots)
            slots.emplace_back(slot.x, slot.y);
        EXPECT_EQ(slots, c.slots) << c.colors << " colours";
        EXPECT_EQ(layout.extraHeight, c.extraHeight) << c.colors << " colours";
    }
}

// The buttons stay inside the side panel with room between them even at their selected size,
// and the palette never grows by more than one row, the room the panel keeps above its pause
// button.
TEST(NonogramPaletteLayout, FitsThePanel) {
    constexpr float kButton = 36.0f * 1.15f; // the selected button's size
    for (int colors = 1; colors <= kNonogramMaxColors; ++colors) {
        const SNonogramPaletteLayout layout = LayOutNonogramPalette(colors);
        for (const auto& slot : layout.slots)
            EXPECT_LE(std::abs(slot.x) + kButton / 2, kNonogramPanelWidth / 2 - 20.0f) << colors;
        for (std::size_t i = 0; i < layout.slots.size(); ++i)
            for (std::size_t j = i + 1; j < layout.slots.size(); ++j)
                EXPECT_GE(std::max(std::abs(layout.slots[i].x - layout.slots[j].x),
                                   std::abs(layout.slots[i].y - layout.slots[j].y)),
                          kButton + 8.0f)
                    << colors << " colours, buttons " << i << " and " << j;
        EXPECT_LE(layout.extraHeight, kNonogramPalettePitchY) << "one extra row at most";
    }
}

// Every shipped puzzle on the screens players have keeps its clue digits 12 pixels high or
// more; a block that no longer fits its area then pans, and panning to either end shows that
// end of the block inside the area.
TEST(NonogramFieldLayout, EveryShippedPuzzleReadableOnEveryScreen) {
    struct Screen {
        const char* name;
        float width, height;  // visible design units
        float pixelsPerUnit; // the smaller axis of the fit
    };
    const Screen screens[] = {{"1024x768", 1024.0f, 768.0f, 1.0f},           {"1280x1024", 1024.0f, 768.0f, 1.25f},
                              {"1366x768", 1366.0f, 768.0f, 1.0f},           {"1920x1080", 1365.33f, 768.0f, 1.40625f},
                              {"2560x1080", 1820.44f, 768.0f, 1.40625f},      {"800x600", 1024.0f, 768.0f, 0.78125f}};
    const SNonogramGrid grid;
    pugi::xml_document balance;
    ASSERT_TRUE(balance.load_file((std::string(ORX_NONOGRAM_LIBRARY) + "/balance.xml").c_str()));
    const int packs = ShippedNonogramPacks();
    int panning = 0;
    for (int pack = 1; pack <= packs; ++pack)
        for (int number = 1; number <= kDefaultLevelsInPack; ++number) {
            pugi::xml_document file;
            const std::string name =
                std::string(ORX_NONOGRAM_LIBRARY) + "/" + std::to_string(pack) + "/" + std::to_string(number) + ".xml";
            ASSERT_TRUE(file.load_file(name.c_str())) << name;
            SNonogramLevel level;
            ASSERT_TRUE(ReadLevelFile(file, ReadLevelBalance(balance, pack, number), level)) << name;
            const SNonogramClues clues = ComputeClues(level.solution);
            for (const Screen& screen : screens) {
                const SNonogramArea area = NonogramFieldArea(screen.width, screen.height);
                const SNonogramFit fit = FitNonogramField(grid, level.width, level.height, WidestRowClue(clues.rows),
                                                          LongestColumnClue(clues.columns), area.width, area.height,
                                                          NonogramReadableFloor(screen.pixelsPerUnit));
                EXPECT_GE(fit.scale * kNonogramClueDigitHeight * screen.pixelsPerUnit, 11.999f)
                    << name << " on " << screen.name;
                const SNonogramPlace range = NonogramPanRange(fit, area);
                if (range.x > 0.0f || range.y > 0.0f)
                    ++panning;
                const SNonogramPlace first = PlaceNonogramBlock(fit, area, {});
                const SNonogramPlace last = PlaceNonogramBlock(fit, area, {range.x + 50.0f, range.y + 50.0f});
                EXPECT_GE(first.x, area.left - 1e-3f) << name << " on " << screen.name;
                EXPECT_GE(first.y, area.top - 1e-3f) << name << " on " << screen.name;
                EXPECT_LE(last.x + fit.blockWidth * fit.scale, area.left + area.width + 1e-3f)
                    << name << " on " << screen.name;
                EXPECT_LE(last.y + fit.blockHeight * fit.scale, area.top + area.height + 1e-3f)
                    << name << " on " << screen.name;
            }
        }
    EXPECT_GT(panning, 0) << "the largest pictures pan on the smallest screens";
}

// The tutorial's reserve moves the area's left edge and takes its width; a 16:9 panel stays as
// wide as before and a narrower screen's panel gives the field more room.
TEST(NonogramFieldLayout, AreaLeftOfThePanelAndTheReserve) {
    const SNonogramArea wide = NonogramFieldArea(1366.0f, 768.0f);
    EXPECT_FLOAT_EQ(wide.left, kNonogramMarginX);
    EXPECT_FLOAT_EQ(wide.width, 1366.0f - kNonogramPanelWidth - 2.0f * kNonogramMarginX);
    const SNonogramArea narrow = NonogramFieldArea(1024.0f, 768.0f);
    EXPECT_FLOAT_EQ(narrow.width, 1024.0f - kNonogramPanelWidth * kNonogramNarrowPanelScale - 2.0f * kNonogramMarginX);
    const SNonogramArea reserved = NonogramFieldArea(1024.0f, 768.0f, 356.0f);
    EXPECT_FLOAT_EQ(reserved.left, kNonogramMarginX + 356.0f);
    EXPECT_FLOAT_EQ(reserved.width, narrow.width - 356.0f);
}
