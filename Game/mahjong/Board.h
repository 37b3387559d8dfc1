#pragma once

#include "mahjong/Tile.h"

#include <array>
#include <vector>

struct CLevelData;

// The tile list and the 31 x 19 x 20 grid of half-tile cells. A cell holds the index of the
// tile anchored there or -1; only tiles on the board occupy cells.
// A level starts as: LoadLevelResource -> Load -> CBoardGeometry::CentreBoard -> CPathBuilder::Build
// -> MahjongRules::RefreshBlocked; the scene's tile widgets then show the records.
class CBoard {
public:
    static constexpr int kColumns = 31;
    static constexpr int kRows = 19;
    static constexpr int kFloors = 20;
    static constexpr int kCells = kColumns * kRows * kFloors;
    // A tile covers this many cells each way from its anchor (its top-left cell).
    static constexpr int kTileSpan = 2;

    CBoard() { ClearGrid(); }

    static bool InGrid(int x, int y, int floor) {
        return x >= 0 && x < kColumns && y >= 0 && y < kRows && floor >= 0 && floor < kFloors;
    }
    static int CellIndex(int x, int y, int floor) { return (x * kRows + y) * kFloors + floor; }

    // -1 for an empty cell and for any cell outside the grid.
    int Cell(int x, int y, int floor) const { return InGrid(x, y, floor) ? m_grid[CellIndex(x, y, floor)] : -1; }
    void SetCell(int x, int y, int floor, int index) {
        if (InGrid(x, y, floor))
            m_grid[CellIndex(x, y, floor)] = index;
    }
    void ClearCell(const CTile& tile) { SetCell(tile.x, tile.y, tile.floor, -1); }
    void PlaceInGrid(const CTile& tile) { SetCell(tile.x, tile.y, tile.floor, tile.index); }
    void ClearGrid() { m_grid.fill(-1); }

    // Empties the board, then adds the level's tiles in document order: face and type as
    // read, no silver look, each written into its cell.
    void Load(const CLevelData& level);
    void Clear();

    std::vector<CTile>& Tiles() { return m_tiles; }
    const std::vector<CTile>& Tiles() const { return m_tiles; }
    CTile& Tile(int index) { return m_tiles[index]; }
    const CTile& Tile(int index) const { return m_tiles[index]; }
    int Size() const { return int(m_tiles.size()); }

private:
    std::vector<CTile> m_tiles;
    std::array<int, kCells> m_grid;
};
