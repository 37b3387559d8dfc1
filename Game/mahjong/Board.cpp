#include "mahjong/Board.h"

#include "mahjong/LevelFile.h"

void CBoard::Clear() {
    m_tiles.clear();
    ClearGrid();
}

void CBoard::Load(const CLevelData& level) {
    Clear();
    m_tiles.resize(level.objects.size());
    for (int i = 0; i < int(level.objects.size()); ++i) {
        const CLevelObject& object = level.objects[i];
        CTile& tile = m_tiles[i];
        tile.SetSuit(object.suit);
        tile.SetType(object.type, false);
        tile.x = object.x;
        tile.y = object.y;
        tile.floor = object.floor;
        tile.index = i;
        // A later tile on the same anchor takes the cell; the earlier stays in the list.
        PlaceInGrid(tile);
    }
}
