// CSceneMahjong: play by keyboard. The arrows move a cursor between free tiles, Enter or Space
// picks the tile under it, Ctrl+Z undoes and Ctrl+Shift+Z or Ctrl+Y redoes (relaxed play). Tab
// leaves the board for the buttons (the engine's focus ring).
#include "mahjong/scene/SceneMahjong.h"

#include "mahjong/scene/GameTile.h"
#include "platform/VirtualKeys.h"
#include "ui/UiContext.h"

using namespace ORX;
using namespace ORX::vesper::ui;

int CSceneMahjong::CursorTile() const { return m_cursor.Tile(); }

ReturnCodes CSceneMahjong::KeyDown(int key) {
    const ReturnCodes result = CBaseWidget::KeyDown(key);
    if (StopsWalk(result) || IsLeaving() || !m_ready || IsWindowOpen())
        return result;
    // On the press, as the button: whichever key the player lets go of first.
    if ((key == 'Z' || key == 'Y') && Ui() && Ui()->Input().IsKeyDown(VK_CONTROL)) {
        if (key == 'Y' || Ui()->Input().IsKeyDown(VK_SHIFT))
            Redo();
        else
            Undo();
        return RC_HANDLED;
    }
    if (m_play.IsOver())
        return result;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        m_cursor.Move(m_play.Board(), key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0,
                      key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0);
        return RC_HANDLED;
    case VK_RETURN:
    case VK_SPACE:
        if (CursorTile() >= 0)
            OnTileClicked(m_tiles[std::size_t(CursorTile())]);
        return RC_HANDLED;
    case VK_GAMEPAD_B: // a game controller backs out of the tile it picked
        if (m_play.Selected() >= 0 && !m_busy) {
            m_tiles[std::size_t(m_play.Selected())]->SetSelectedLook(false);
            m_play.ClearSelection();
        }
        return RC_HANDLED;
    default: return result;
    }
}
