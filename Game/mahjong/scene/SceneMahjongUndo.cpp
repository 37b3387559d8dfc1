// CSceneMahjong: relaxed play's undo, the take flight played backwards, and its redo, the
// pair taken again.
#include "mahjong/scene/SceneMahjong.h"

#include "mahjong/scene/GameTile.h"
#include "mahjong/scene/SceneMahjongParts.h"
#include "ui/WidgetKinds.h"

using namespace ORX;
using namespace ORX::vesper;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;
using namespace MahjongScreen;

void CSceneMahjong::RefreshUndo() {
    if (m_undoButton)
        m_undoButton->SetDisabled(!m_play.CanUndo() || m_busy || !m_tutorial.AllowsUndo());
}

void CSceneMahjong::Undo() {
    if (!m_ready || m_busy || IsLeaving() || m_flights.TakesInAir() > 0 || IsWindowOpen() || !m_tutorial.AllowsUndo())
        return;
    const std::optional<CTakenPair> pair = m_play.Undo();
    if (!pair)
        return;
    m_busy = true;
    m_hint.Hide();
    if (m_hovered)
        OnTileHovered(nullptr);
    for (CGameTile* tile : m_tiles)
        tile->SetSelectedLook(false);
    SaveProgress();
    PlayUiSound("tile_fly");
    m_flights.FlyBack(pair->first, pair->second, m_play.Board(), [this] {
        m_busy = false;
        RefreshTiles(true);
        RefreshCounters();
    });
    RefreshTiles(true);
    RefreshCounters();
}

void CSceneMahjong::Redo() {
    if (!m_ready || m_busy || IsLeaving() || m_flights.TakesInAir() > 0 || IsWindowOpen() || !m_tutorial.AllowsUndo())
        return;
    const CSelectResult result = m_play.Redo();
    if (result.outcome != SELECT_TAKEN)
        return;
    for (CGameTile* tile : m_tiles)
        tile->SetSelectedLook(false);
    StartTake(result);
}
