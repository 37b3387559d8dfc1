/*
 * Maps anchor cells to positions in the board container, with cell sizes and floor offsets taken
 * from the configuration. CentreBoard works out one shift from the anchors' extremes and adds it
 * to every tile, so the tiles keep their places relative to each other. DragRange measures the
 * stored home positions, so the tiles must have been placed before it is called.
 */
#include "mahjong/BoardGeometry.h"

#include "core/Console.h"
#include "resources/Config.h"
#include "mahjong/Board.h"

#include <algorithm>
#include <string>

namespace {

// The board container is 16 tiles wide and 10 high; a centred board sits this much lower in it.
constexpr int kContainerColumns = 16;
constexpr int kContainerRows = 10;
constexpr float kCentreDrop = 20.0f;

// A value outside [low, high] is reported with the file's name and replaced by the default.
template <typename T>
void ReadBounded(const ORX::CConfig& config, const char* id, T low, T high, T& value) {
    T read = value;
    config.GetValue(id, read);
    // A float NaN fails both comparisons and is therefore rejected like any value out of range.
    if (read >= low && read <= high) {
        value = read;
        return;
    }
    ORX::ConsoleError("Configuration " + config.FileName() + ": " + id + " = " + std::to_string(read) +
                      " is outside " + std::to_string(low) + ".." + std::to_string(high) + "; " +
                      std::to_string(value) + " is used.");
}

} // namespace

CBoardGeometry CBoardGeometry::FromConfig(const ORX::CConfig& config) {
    CBoardGeometry geometry;
    ReadBounded(config, "cell_width", kMinCellSize, kMaxCellSize, geometry.cellWidth);
    ReadBounded(config, "cell_height", kMinCellSize, kMaxCellSize, geometry.cellHeight);
    ReadBounded(config, "cell_floor_offset_x", -kMaxFloorOffset, kMaxFloorOffset, geometry.floorOffsetX);
    ReadBounded(config, "cell_floor_offset_y", -kMaxFloorOffset, kMaxFloorOffset, geometry.floorOffsetY);
    return geometry;
}

// With the default sizes, cell (4, 2) on floor 2 lies flat at (135, 108), and two shifts of -7
// bring it to (121, 94).
ORX::Vector CBoardGeometry::CellToPosition(int x, int y, int floor) const {
    const ORX::Vector flat = FlatPosition(x, y);
    return {flat.x + float(floor) * floorOffsetX, flat.y + float(floor) * floorOffsetY, 0.0f};
}

// A tile's centre is one cell in from its anchor: cells are half a tile.
ORX::Vector CBoardGeometry::FlatPosition(int x, int y) const {
    // Whole-number division: a width of 55 gives cells of 27. The lower limit of 2 keeps a cell at
    // least one unit wide.
    const int cellW = cellWidth / CBoard::kTileSpan;
    const int cellH = cellHeight / CBoard::kTileSpan;
    return {float(x * cellW + cellW), float(y * cellH + cellH), 0.0f};
}

ORX::Vector CBoardGeometry::ContainerSize() const {
    return {float(cellWidth * kContainerColumns), float(cellHeight * kContainerRows), 0.0f};
}

ORX::Vector CBoardGeometry::CentreShift(int minX, int maxX, int minY, int maxY) const {
    // Floor 0 is used, so the height of the stacks does not move the board. Anchors 0..28 by 0..18
    // have their middle at (14, 9), position (405, 360); half the default container is (432, 360),
    // so the shift is (27, 20). An odd sum rounds down to the lower cell.
    const ORX::Vector centre = CellToPosition((minX + maxX) / 2, (minY + maxY) / 2, 0);
    const ORX::Vector half = ContainerSize() / 2.0f;
    return {half.x - centre.x, half.y - centre.y + kCentreDrop, 0.0f};
}

void CBoardGeometry::CentreBoard(CBoard& board, int minX, int maxX, int minY, int maxY) const {
    const ORX::Vector shift = CentreShift(minX, maxX, minY, maxY);
    for (CTile& tile : board.Tiles())
        tile.homePosition = CellToPosition(tile.x, tile.y, tile.floor) + shift;
}

void CBoardGeometry::PlaceUncentred(CBoard& board) const {
    for (CTile& tile : board.Tiles())
        tile.homePosition = FlatPosition(tile.x, tile.y);
}

ORX::Vector CBoardGeometry::DragRange(const CBoard& board) {
    ORX::Vector low(9999.0f, 9999.0f);
    ORX::Vector high(-9999.0f, -9999.0f);
    bool any = false;
    for (const CTile& tile : board.Tiles()) {
        if (!tile.IsOnBoard())
            continue;
        any = true;
        low = {std::min(low.x, tile.homePosition.x), std::min(low.y, tile.homePosition.y)};
        high = {std::max(high.x, tile.homePosition.x), std::max(high.y, tile.homePosition.y)};
    }
    // Without the flag an empty board would yield a range of -19998. A single tile gives zero, as
    // it has no spread.
    return any ? ORX::Vector(high.x - low.x, high.y - low.y) : ORX::Vector();
}
