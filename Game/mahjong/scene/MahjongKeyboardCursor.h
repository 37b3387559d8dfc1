#pragma once

#include "core/Types.h"

#include <vector>

namespace ORX::vesper::ui {
class CBaseWidget;
class CFocusFrame;
} // namespace ORX::vesper::ui
class CBoard;
class CGameTile;

// The keyboard's frame over a free tile of a Mahjong board, moved by the arrows. The tile
// widgets are the scene's.
class CMahjongKeyboardCursor {
public:
    explicit CMahjongKeyboardCursor(const std::vector<CGameTile*>& tiles) : m_tiles(tiles) {}

    void Attach(ORX::vesper::ui::CBaseWidget* board) { m_board = board; }
    // The tile under the shown frame, -1 while it is hidden.
    int Tile() const;
    // An arrow, dx and dy each -1, 0 or 1: to the nearest free tile that way. The first arrow
    // shows the frame.
    void Move(const CBoard& board, int dx, int dy);
    // After the board changed: the frame hides once its tile left or got covered.
    void Refresh(const CBoard& board);

private:
    const std::vector<CGameTile*>& m_tiles;
    ORX::vesper::ui::CBaseWidget* m_board = nullptr;
    ORX::vesper::ui::CFocusFrame* m_frame = nullptr;
    int m_tile = -1;
    ORX::Vector m_at; // where the frame last was, for the next arrow after its tile left
};
