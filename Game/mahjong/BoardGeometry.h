#pragma once

#include "core/Types.h"

namespace ORX {
class CConfig;
}
class CBoard;
struct CLevelData;

// Turns anchor cells into positions inside the board container. Cells are half a tile; each
// floor is drawn shifted by the floor offset.
struct CBoardGeometry {
    // The tile art's top face at the tile widget's 0.75 scale (72 x 96 pixels): neighbours touch
    // without gaps, and each floor shifts up-left by about the body's depth.
    int cellWidth = 54;
    int cellHeight = 72;
    float floorOffsetX = -7.0f;
    float floorOffsetY = -7.0f;

    // Limits of the configured sizes: a cell times the board's columns, and the floors' shifts,
    // stay far inside the range of int and of exact float positions.
    static constexpr int kMinCellSize = 2;
    static constexpr int kMaxCellSize = 1024;
    static constexpr float kMaxFloorOffset = 1024.0f;

    // "cell_width", "cell_height", "cell_floor_offset_x", "cell_floor_offset_y"; a value
    // outside its limits is reported and the default kept.
    static CBoardGeometry FromConfig(const ORX::CConfig& config);

    ORX::Vector CellToPosition(int x, int y, int floor) const;
    // The board container is 16 tiles by 10.
    ORX::Vector ContainerSize() const;
    // Shift that centres the anchors' extremes in the container (20 units lower).
    ORX::Vector CentreShift(int minX, int maxX, int minY, int maxY) const;

    // Every tile's home position: its cell's position plus the centring shift.
    void CentreBoard(CBoard& board, int minX, int maxX, int minY, int maxY) const;
    // How far the board container may be dragged each way: the spread of the home positions
    // of the tiles still on the board (zero when none is left).
    static ORX::Vector DragRange(const CBoard& board);
    // The level tester's placement: cell positions only, no floor offset and no centring.
    void PlaceUncentred(CBoard& board) const;

private:
    ORX::Vector FlatPosition(int x, int y) const;
};
