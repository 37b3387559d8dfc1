#include "mahjong/scene/MahjongKeyboardCursor.h"

#include "mahjong/Board.h"
#include "mahjong/TileCursor.h"
#include "mahjong/scene/GameTile.h"
#include "ui/FocusFrame.h"
#include "ui/WidgetFactory.h"

using namespace ORX;
using namespace ORX::vesper::ui;

int CMahjongKeyboardCursor::Tile() const { return m_frame && m_frame->IsVisible() ? m_tile : -1; }

void CMahjongKeyboardCursor::Move(const CBoard& board, int dx, int dy) {
    const bool onFree = m_tile >= 0 && board.Tile(m_tile).IsFree();
    const bool shown = Tile() >= 0 && onFree;
    const Vector halfTile(0.5f * CBaseTile::kScale * CBaseTile::kFaceWidth,
                          0.5f * CBaseTile::kScale * CBaseTile::kFaceHeight);
    const int best = TileCursor::Next(board, shown ? m_tile : -1, m_at, dx, dy, halfTile);
    if (best >= 0)
        m_tile = best;
    else if (!onFree)
        m_tile = -1;
    if (m_tile >= 0 && !m_frame && m_board) {
        m_frame = CreateWidgetOf<CFocusFrame>();
        m_board->AddChild(m_frame);
    }
    if (m_frame)
        m_frame->SetVisible(m_tile >= 0);
    Refresh(board);
}

void CMahjongKeyboardCursor::Refresh(const CBoard& board) {
    if (!m_frame || !m_frame->IsVisible())
        return;
    if (m_tile < 0 || !board.Tile(m_tile).IsFree()) {
        // The tile left or got covered: the next arrow starts from here.
        m_frame->SetVisible(false);
        return;
    }
    const CGameTile* tile = m_tiles[std::size_t(m_tile)];
    m_at = tile->homePosition; // the middle of its top face
    const float width = CBaseTile::kFaceWidth * CBaseTile::kScale;
    const float height = CBaseTile::kFaceHeight * CBaseTile::kScale;
    m_frame->SetBox(m_at.x - width * 0.5f, m_at.y - height * 0.5f, width, height);
    m_board->BringChildToFront(m_frame);
}
