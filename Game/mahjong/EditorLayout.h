#pragma once

#include "mahjong/LevelFile.h"

#include <vector>

// The layout a designer builds in the level editor: tiles on the anchor grid (31 x 19 cells,
// 20 floors, a tile covering 2 x 2 cells), the brush's preview tiles ("ghosts") among them, and
// the counters the editor's panel shows. The editor widgets only mirror it.
class CEditorLayout {
public:
    static constexpr int kColumns = 31;
    static constexpr int kRows = 19;
    static constexpr int kFloors = 20;
    // One spare floor above the last, always empty, so the floor above 19 can be asked for.
    static constexpr int kCellFloors = kFloors + 1;

    struct Tile {
        bool present = false;
        int type = 1;
        int suit = 0;
        bool ghost = false;
    };
    struct Anchor {
        int x = -1;
        int y = -1;
        int floor = -1;
        bool operator==(const Anchor&) const = default;
    };

    // The anchor column and row nearest to a point given relative to the grid's upper-left
    // corner, for the editor's 25 x 35 cells.
    static Anchor CellAt(float px, float py);

    const Tile* At(int x, int y, int floor) const;
    // No tile on floor f within one cell of (x, y); false below floor 0.
    bool AreaEmpty(int x, int y, int floor) const;
    // The floor a tile placed at (x, y) rests on: above the highest shown tile it would overlap.
    int FindPlaceFloor(int x, int y) const;

    // False when the cell is outside the grid or taken.
    bool Place(int x, int y, int floor, int type, int suit, bool ghost);
    bool Remove(int x, int y, int floor);
    void Clear();
    // Shifts every tile one cell; refused while a tile touches the border it moves towards.
    bool MoveAll(int dx, int dy);

    // The cells of the Shift line from the last placed tile towards the cursor that a ghost may
    // take (free, and resting on something unless on floor 0).
    std::vector<Anchor> GhostLineCells(int cursorX, int cursorY, int cursorFloor) const;
    // Ghosts on the last placed tile's floor become tiles; the last of them in cell order becomes
    // the last placed tile.
    void CommitGhosts();
    void RemoveGhosts();

    // The start look: covered by the floor above (unless that floor is hidden), or with tiles on
    // both sides.
    bool IsCovered(int x, int y, int floor) const;
    bool IsSideBlocked(int x, int y, int floor) const;

    // Tiles in the order a level file keeps them: floor by floor, each floor along diagonals
    // from its upper-right corner towards its lower-left.
    std::vector<CLevelObject> Objects() const;
    CLevelData ToLevelData(int pack, int level, int distance, int minStepTask, int maxStepTask) const;
    // Places the file's tiles as they are; returns how many could not be placed (a second tile
    // on one anchor).
    int Load(const CLevelData& level);

    int TileCount() const { return m_tileCount; }
    int GoldCount() const { return m_goldCount; }
    int FloorsShown() const { return m_floorsShown; }
    int FloorsUsed() const { return m_floorsUsed; }
    void ShowMoreFloors();  // Page Up
    void ShowFewerFloors(); // Page Down
    const Anchor& LastPlaced() const { return m_lastPlaced; }
    bool HasLastPlaced() const { return m_lastPlaced.floor >= 0; }

private:
    static bool Inside(int x, int y, int floor) {
        return x >= 0 && x < kColumns && y >= 0 && y < kRows && floor >= 0 && floor < kCellFloors;
    }
    static int Index(int x, int y, int floor) { return (floor * kColumns + x) * kRows + y; }
    Tile& Cell(int x, int y, int floor) { return m_cells[std::size_t(Index(x, y, floor))]; }
    bool FloorEmpty(int floor) const;
    bool BorderTaken(int dx, int dy) const;

    std::vector<Tile> m_cells = std::vector<Tile>(std::size_t(kColumns * kRows * kCellFloors));
    Anchor m_lastPlaced;
    int m_tileCount = 0;
    int m_goldCount = 0;
    int m_floorsShown = 0;
    int m_floorsUsed = 0;
};
