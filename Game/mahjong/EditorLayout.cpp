/*
 * Holds a level being edited as a grid with one slot per anchor cell, and converts it to and from
 * level data. Place and Remove keep the tile count, the gold count and the floor counts in step
 * with the cells, so tiles should be added and taken away through them. m_lastPlaced is the start
 * of a ghost line: GhostLineCells proposes the cells towards the cursor, and ghosts placed there
 * are made real by CommitGhosts or dropped by RemoveGhosts. Both look only at the floor of
 * m_lastPlaced.
 */
#include "mahjong/EditorLayout.h"

#include "mahjong/Suits.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr float kCellWidth = 25.0f;
constexpr float kCellHeight = 35.0f;

int NearestAnchor(float p, float cell, int last) {
    // Rounds to the nearest cell border, then takes one off because a tile's centre lies one cell
    // in from its anchor. With cells of 25, 60 rounds to border 2 and gives anchor 1, whose centre
    // is at 50.
    const int a = int((p + cell / 2.0f) / cell);
    if (a < 1)
        return 0;
    return std::min(a - 1, last);
}

} // namespace

CEditorLayout::Anchor CEditorLayout::CellAt(float px, float py) {
    return {NearestAnchor(px, kCellWidth, kColumns - 1), NearestAnchor(py, kCellHeight, kRows - 1), -1};
}

const CEditorLayout::Tile* CEditorLayout::At(int x, int y, int floor) const {
    if (!Inside(x, y, floor))
        return nullptr;
    const Tile& tile = m_cells[std::size_t(Index(x, y, floor))];
    return tile.present ? &tile : nullptr;
}

bool CEditorLayout::AreaEmpty(int x, int y, int floor) const {
    if (floor < 0)
        return false;
    // Tiles are two cells wide and high, so two on one floor overlap when their anchors differ by
    // at most one each way. Cells outside the grid count as empty.
    for (int cx = x - 1; cx <= x + 1; ++cx)
        for (int cy = y - 1; cy <= y + 1; ++cy)
            if (At(cx, cy, floor))
                return false;
    return true;
}

int CEditorLayout::FindPlaceFloor(int x, int y) const {
    // Searches down from the highest shown floor and lands on the first tile that overlaps: with
    // tiles there on floors 0 and 1, the answer is 2. Above a tile on the highest allowed floor
    // the result is one that Place refuses.
    for (int floor = std::min(m_floorsShown, kCellFloors) - 1; floor >= 0; --floor)
        if (!AreaEmpty(x, y, floor))
            return floor + 1;
    return 0;
}

// Only the anchor cell itself is tested, so overlap with a neighbour is for the caller to rule out
// with AreaEmpty.
bool CEditorLayout::Place(int x, int y, int floor, int type, int suit, bool ghost) {
    // The spare top floor stays empty.
    if (!Inside(x, y, floor) || floor >= kFloors || At(x, y, floor))
        return false;
    Cell(x, y, floor) = {true, type, suit, ghost};
    // Ghosts leave m_lastPlaced alone, since the line they belong to starts there.
    if (!ghost)
        m_lastPlaced = {x, y, floor};
    ++m_tileCount;
    if (type == kTypeGold)
        ++m_goldCount;
    if (floor >= m_floorsShown) {
        m_floorsShown = floor + 1;
        m_floorsUsed = std::max(m_floorsUsed, m_floorsShown);
    }
    return true;
}

bool CEditorLayout::FloorEmpty(int floor) const {
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (At(x, y, floor))
                return false;
    return true;
}

bool CEditorLayout::Remove(int x, int y, int floor) {
    const Tile* tile = At(x, y, floor);
    if (!tile)
        return false;
    if (m_lastPlaced == Anchor{x, y, floor})
        m_lastPlaced = {};
    // The type must be read before the cell is reset, because the pointer leads into that cell.
    if (tile->type == kTypeGold)
        --m_goldCount;
    Cell(x, y, floor) = {};
    --m_tileCount;
    // Emptying the top floor can uncover empty floors below it: with tiles left only on floor 0,
    // removing the last one on floor 3 sets both counts to 1.
    if (floor == m_floorsUsed - 1 && FloorEmpty(floor)) {
        int top = floor - 1;
        while (top >= 0 && FloorEmpty(top))
            --top;
        m_floorsUsed = m_floorsShown = top + 1;
    }
    return true;
}

void CEditorLayout::Clear() { *this = CEditorLayout(); }

bool CEditorLayout::BorderTaken(int dx, int dy) const {
    for (int floor = 0; floor <= m_floorsUsed && floor < kCellFloors; ++floor)
        for (int x = 0; x < kColumns; ++x)
            for (int y = 0; y < kRows; ++y)
                if (At(x, y, floor) && ((dx < 0 && x == 0) || (dx > 0 && x == kColumns - 1) || (dy < 0 && y == 0) ||
                                        (dy > 0 && y == kRows - 1)))
                    return true;
    return false;
}

bool CEditorLayout::MoveAll(int dx, int dy) {
    if (m_tileCount == 0 || BorderTaken(dx, dy))
        return false;
    // A fresh grid is filled because shifting in place could overwrite tiles not yet moved.
    // BorderTaken checks only the outermost row and column, so dx and dy must be -1, 0 or 1.
    std::vector<Tile> moved(m_cells.size());
    for (int floor = 0; floor < kCellFloors; ++floor)
        for (int x = 0; x < kColumns; ++x)
            for (int y = 0; y < kRows; ++y)
                if (const Tile* tile = At(x, y, floor))
                    moved[std::size_t(Index(x + dx, y + dy, floor))] = *tile;
    m_cells = std::move(moved);
    if (HasLastPlaced())
        m_lastPlaced = {m_lastPlaced.x + dx, m_lastPlaced.y + dy, m_lastPlaced.floor};
    return true;
}

std::vector<CEditorLayout::Anchor> CEditorLayout::GhostLineCells(int cursorX, int cursorY, int cursorFloor) const {
    std::vector<Anchor> cells;
    if (!HasLastPlaced() || m_lastPlaced == Anchor{cursorX, cursorY, cursorFloor})
        return cells;
    const int lx = m_lastPlaced.x, ly = m_lastPlaced.y, lf = m_lastPlaced.floor;
    const int dx = std::abs(cursorX - lx), dy = std::abs(cursorY - ly);
    const int sx = cursorX < lx ? -1 : 1, sy = cursorY < ly ? -1 : 1;
    std::vector<Anchor> candidates;
    if (dx == 0 || dy == 0) {
        // Rounds the distance down to whole tiles: 7 cells become 6, giving ghosts at 2 and 4, as
        // one at 6 would overlap the cursor's tile at 7.
        const int d = (dx + dy) / 2 * 2;
        for (int i = 2; i < d - 1; i += 2)
            candidates.push_back(dy == 0 ? Anchor{lx + i * sx, ly, lf} : Anchor{lx, ly + i * sy, lf});
    } else if (dx == dy) {
        for (int i = 2; i < dx - 1; i += 2)
            candidates.push_back({lx + i * sx, ly + i * sy, lf});
    } else if (dx == 2 * dy) {
        // Two columns for each row: a cursor 8 across and 4 down gives (2, 1), (4, 2) and (6, 3)
        // from the start. Slopes other than the three handled here give no cells.
        for (int i = 2; i < dx - 1; i += 2)
            candidates.push_back({lx + i * sx, ly + i / 2 * sy, lf});
    }
    for (const Anchor& a : candidates)
        if (AreaEmpty(a.x, a.y, lf) && (lf == 0 || !AreaEmpty(a.x, a.y, lf - 1)))
            cells.push_back(a);
    return cells;
}

void CEditorLayout::CommitGhosts() {
    if (!HasLastPlaced())
        return;
    const int floor = m_lastPlaced.floor;
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (Tile& tile = Cell(x, y, floor); tile.present && tile.ghost) {
                tile.ghost = false;
                // The scan goes column by column, so m_lastPlaced ends on the ghost with the
                // greatest x, and the greatest y among equals.
                m_lastPlaced = {x, y, floor};
            }
}

void CEditorLayout::RemoveGhosts() {
    if (!HasLastPlaced())
        return;
    const int floor = m_lastPlaced.floor;
    // Ghosts were counted by Place, so they leave through Remove to bring the counts back down.
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (const Tile* tile = At(x, y, floor); tile && tile->ghost)
                Remove(x, y, floor);
}

bool CEditorLayout::IsCovered(int x, int y, int floor) const {
    // The highest shown floor never counts as covered, so hidden tiles above it have no effect.
    return floor != m_floorsShown - 1 && floor + 1 < m_floorsUsed && !AreaEmpty(x, y, floor + 1);
}

bool CEditorLayout::IsSideBlocked(int x, int y, int floor) const {
    // Too near an edge for a whole tile on that side, so the side is open and the tile is not
    // blocked.
    if (x - 2 < 0 || x + 2 >= kColumns)
        return false;
    bool left = false, right = false;
    // A side neighbour may sit half a tile higher or lower: for a tile at (5, 4), the left side is
    // column 3, rows 3 to 5.
    for (int row = y - 1; row <= y + 1; ++row) {
        left = left || At(x - 2, row, floor);
        right = right || At(x + 2, row, floor);
    }
    return left && right;
}

void CEditorLayout::ShowMoreFloors() {
    if (m_floorsShown < m_floorsUsed)
        ++m_floorsShown;
}

void CEditorLayout::ShowFewerFloors() {
    if (m_floorsShown > 1)
        --m_floorsShown;
}

std::vector<CLevelObject> CEditorLayout::Objects() const {
    std::vector<CLevelObject> objects;
    // Walks down and to the right. The starts go from the last column back along the top row and
    // then down the first column, so each cell is visited once per floor. CBoard::Load numbers its
    // tiles in the order written here.
    auto diagonal = [&](int x, int y, int floor) {
        for (; x < kColumns && y < kRows; ++x, ++y)
            if (const Tile* tile = At(x, y, floor))
                objects.push_back({x, y, floor, tile->type, tile->suit});
    };
    for (int floor = 0; floor < m_floorsUsed; ++floor) {
        for (int x = kColumns - 1; x >= 0; --x)
            diagonal(x, 0, floor);
        for (int y = 1; y < kRows; ++y)
            diagonal(0, y, floor);
    }
    return objects;
}

CLevelData CEditorLayout::ToLevelData(int pack, int level, int distance, int minStepTask, int maxStepTask) const {
    CLevelData data;
    data.pack = pack;
    data.level = level;
    data.distance = distance;
    data.minStepTask = minStepTask;
    data.maxStepTask = maxStepTask;
    data.objects = Objects();
    // The extremes are anchor cells, not tile edges, which is what CBoardGeometry::CentreShift
    // takes.
    for (const CLevelObject& o : data.objects) {
        data.minX = std::min(data.minX, o.x);
        data.maxX = std::max(data.maxX, o.x);
        data.minY = std::min(data.minY, o.y);
        data.maxY = std::max(data.maxY, o.y);
        data.goldTotal += o.type == kTypeGold ? 1 : 0;
    }
    return data;
}

// Adds to whatever the layout already holds, so call Clear first for a fresh level. Returns how
// many objects Place refused; of two on the same anchor, the first stays and the second is
// counted.
int CEditorLayout::Load(const CLevelData& level) {
    int refused = 0;
    for (const CLevelObject& o : level.objects)
        if (!Place(o.x, o.y, o.floor, o.type, o.suit, false))
            ++refused;
    return refused;
}
