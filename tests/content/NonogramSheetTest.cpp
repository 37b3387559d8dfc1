// The Nonogram contact sheets show each picture as the player sees it after the win: every cell
// in its own colour (red stays red), empty cells in the level's background colour.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <string>

#include "ContentImage.h"
#include "nonograms/NonogramBalance.h"
#include "nonograms/NonogramColors.h"
#include "nonograms/NonogramLevelFile.h"

namespace {

TEST(NonogramSheet, CellsKeepTheirColoursAndTheLevelsBackground) {
    // 5-3, the Clownfish: orange, white and black on a sky background.
    const std::string library = content_test::Root() + "/xml/levels_nonograms";
    const std::string prefix = std::string(ORX_TEST_OUTPUT) + "/nonogram_sheet";
    const std::string command = std::string("\"") + ORX_NONOGRAM_CHECK + "\" --colors \"" + library +
                                "/colors.xml\" --sheet \"" + prefix + "\" \"" + library + "/5/3.xml\" >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    pugi::xml_document colors, balance, file;
    ASSERT_TRUE(colors.load_file((library + "/colors.xml").c_str()));
    ASSERT_TRUE(balance.load_file((library + "/balance.xml").c_str()));
    ASSERT_TRUE(file.load_file((library + "/5/3.xml").c_str()));
    const std::vector<ORX::Color> table = ReadColorTable(colors);
    SNonogramLevel level;
    ASSERT_TRUE(ReadLevelFile(file, ReadLevelBalance(balance, 5, 3), level));
    ASSERT_NE(level.backColor, -1) << "the test level has a background";

    auto sheet = content_test::LoadPng(prefix + "_normal.png");
    ASSERT_TRUE(sheet);
    cairo_surface_flush(sheet.get());
    const unsigned char* data = cairo_image_surface_get_data(sheet.get());
    const int stride = cairo_image_surface_get_stride(sheet.get());
    // The first tile's cells: 8 pixels each from (12, 34), below the caption line.
    int wrong = 0, painted = 0, background = 0;
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x) {
            const int id = level.solution[x][y] != -1 ? level.solution[x][y] : level.background[x][y];
            ASSERT_TRUE(id >= 0 && id < int(table.size()));
            (level.solution[x][y] != -1 ? painted : background) += 1;
            const unsigned char* p = data + (34 + y * 8 + 3) * stride + (12 + x * 8 + 3) * 4; // BGRA
            const ORX::Color seen = 0xFF000000u | ORX::Color(p[2]) << 16 | ORX::Color(p[1]) << 8 | p[0];
            if (seen != (table[std::size_t(id)] | 0xFF000000u) && ++wrong <= 3)
                ADD_FAILURE() << "cell " << x << "," << y << std::hex << ": 0x" << seen << ", wanted 0x"
                              << table[std::size_t(id)];
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(painted, 0);
    EXPECT_GT(background, 0);
}

} // namespace
