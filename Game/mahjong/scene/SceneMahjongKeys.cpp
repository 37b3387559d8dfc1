// CSceneMahjong: play by keyboard. The arrows move a cursor between free tiles, Enter or Space
// picks the tile under it, Ctrl+Z undoes (relaxed play). Tab leaves the board for the buttons
// (the engine's focus ring).
#include "mahjong/scene/SceneMahjong.h"

#include "mahjong/TileCursor.h"
#include "mahjong/scene/GameTile.h"
#include "platform/VirtualKeys.h"
#include "ui/FocusFrame.h"
#include "ui/WidgetFactory.h"

using namespace ORX;
using namespace ORX::vesper::ui;

int CSceneMahjong::CursorTile() const { return m_cursorFrame && m_cursorFrame->IsVisible() ? m_cursor : -1; }

ReturnCodes CSceneMahjong::KeyDown(int key) {
    const ReturnCodes result = CBaseWidget::KeyDown(key);
    if (StopsWalk(result) || IsLeaving() || !m_ready || IsWindowOpen() || m_play.IsOver())
        return result;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: MoveCursor(key); return RC_HANDLED;
    case VK_RETURN:
    case VK_SPACE:
        if (CursorTile() >= 0)
            OnTileClicked(m_tiles[std::size_t(m_cursor)]);
        return RC_HANDLED;
    default: return result;
    }
}

void CSceneMahjong::MoveCursor(int key) {
    const CBoard& board = m_play.Board();
    const bool onFree = m_cursor >= 0 && board.Tile(m_cursor).IsFree();
    const bool shown = CursorTile() >= 0 && onFree;
    const int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
    const int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
    const Vector halfTile(0.5f * CBaseTile::kScale * CBaseTile::kFaceWidth,
                          0.5f * CBaseTile::kScale * CBaseTile::kFaceHeight);
    const int best = TileCursor::Next(board, shown ? m_cursor : -1, m_cursorAt, dx, dy, halfTile);
    if (best >= 0)
        m_cursor = best;
    else if (!onFree)
        m_cursor = -1;
    if (m_cursor >= 0 && !m_cursorFrame && m_board) {
        m_cursorFrame = CreateWidgetOf<CFocusFrame>();
        m_board->AddChild(m_cursorFrame);
    }
    if (m_cursorFrame)
        m_cursorFrame->SetVisible(m_cursor >= 0);
    ShowCursor();
}

void CSceneMahjong::ShowCursor() {
    if (!m_cursorFrame || !m_cursorFrame->IsVisible())
        return;
    if (m_cursor < 0 || !m_play.Board().Tile(m_cursor).IsFree()) {
        // The tile left or got covered: the next arrow starts from here.
        m_cursorFrame->SetVisible(false);
        return;
    }
    const CGameTile* tile = m_tiles[std::size_t(m_cursor)];
    m_cursorAt = tile->homePosition; // the middle of its top face
    const float width = CBaseTile::kFaceWidth * CBaseTile::kScale;
    const float height = CBaseTile::kFaceHeight * CBaseTile::kScale;
    m_cursorFrame->SetBox(m_cursorAt.x - width * 0.5f, m_cursorAt.y - height * 0.5f, width, height);
    m_board->BringChildToFront(m_cursorFrame);
}
