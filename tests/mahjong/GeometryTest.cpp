#include "BoardFixture.h"

#include "resources/Config.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

TEST(BoardGeometry, CellsFloorsAndCentring) {
    pugi::xml_document doc;
    doc.load_string(R"(<elements>
        <element id="cell_width" type="int" value="61"/>
        <element id="cell_height" type="int" value="79"/>
        <element id="cell_floor_offset_x" type="float" value="-4.5"/>
        <element id="cell_floor_offset_y" type="float" value="-6"/>
    </elements>)");
    ORX::CConfig config;
    config.LoadFromDocument(doc);
    const CBoardGeometry geometry = CBoardGeometry::FromConfig(config);

    // Half cells are integer halves: 30 and 39.
    EXPECT_EQ(geometry.CellToPosition(0, 0, 0), ORX::Vector(30, 39, 0));
    EXPECT_EQ(geometry.CellToPosition(3, 2, 2), ORX::Vector(3 * 30 + 30 - 9, 2 * 39 + 39 - 12, 0));
    EXPECT_EQ(geometry.ContainerSize(), ORX::Vector(61 * 16, 79 * 10, 0));

    CBoard board = MakeBoard({{2, 2, 0, 1, 0}, {10, 6, 0, 1, 0}, {7, 4, 1, 1, 0}});
    geometry.CentreBoard(board, 2, 10, 2, 6);
    // Centre cell (6, 4, 0) lands on the middle of the container, 20 units lower.
    const ORX::Vector centre = geometry.CellToPosition(6, 4, 0);
    const ORX::Vector shift = ORX::Vector(61 * 8, 79 * 5 + 20, 0) - centre;
    EXPECT_EQ(board.Tile(0).homePosition, geometry.CellToPosition(2, 2, 0) + shift);
    EXPECT_EQ(board.Tile(2).homePosition, geometry.CellToPosition(7, 4, 1) + shift);
}

// Sizes far out of range once overflowed when multiplied into tile positions.
TEST(BoardGeometry, ConfiguredSizesOutOfRangeKeepTheDefaults) {
    pugi::xml_document doc;
    doc.load_string(R"(<elements>
        <element id="cell_width" type="int" value="2147483647"/>
        <element id="cell_height" type="int" value="-2147483648"/>
        <element id="cell_floor_offset_x" type="float" value="1e38"/>
        <element id="cell_floor_offset_y" type="float" value="nan"/>
    </elements>)");
    ORX::CConfig config;
    config.LoadFromDocument(doc);
    const CBoardGeometry geometry = CBoardGeometry::FromConfig(config);
    const CBoardGeometry defaults;
    EXPECT_EQ(geometry.cellWidth, defaults.cellWidth);
    EXPECT_EQ(geometry.cellHeight, defaults.cellHeight);
    EXPECT_EQ(geometry.floorOffsetX, defaults.floorOffsetX);
    EXPECT_EQ(geometry.floorOffsetY, defaults.floorOffsetY);
}

TEST(BoardGeometry, DragRangeFollowsTheTilesLeft) {
    CBoard board = MakeBoard({{0, 0, 0, 1, 0}, {10, 4, 0, 1, 0}, {20, 2, 1, 1, 0}});
    EXPECT_EQ(CBoardGeometry::DragRange(board), ORX::Vector(20 * 27, 4 * 36));
    board.Tile(2).removed = true;
    EXPECT_EQ(CBoardGeometry::DragRange(board), ORX::Vector(10 * 27, 4 * 36));
    board.Tile(0).taken = true;
    board.Tile(1).removed = true;
    EXPECT_EQ(CBoardGeometry::DragRange(board), ORX::Vector()) << "an empty board does not move";
}
