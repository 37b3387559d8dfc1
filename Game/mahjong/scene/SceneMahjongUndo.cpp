// CSceneMahjong: relaxed play's undo, the take flight played backwards.
#include "mahjong/scene/SceneMahjong.h"

#include "mahjong/scene/GameTile.h"
#include "mahjong/scene/SceneMahjongParts.h"
#include "mahjong/scene/TilesAnimator.h"
#include "ui/EmitterWidget.h"
#include "ui/WidgetKinds.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/InstantActions.h"
#include "ui/actions/MoveActions.h"
#include "ui/actions/ParticleActions.h"

#include <algorithm>
#include <memory>

using namespace ORX;
using namespace ORX::vesper;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;
using namespace MahjongScreen;

void CSceneMahjong::RefreshUndo() {
    if (m_undoButton)
        m_undoButton->SetDisabled(!m_play.CanUndo() || m_busy || m_tutorial.IsActive());
}

void CSceneMahjong::Undo() {
    if (!m_ready || m_busy || IsLeaving() || m_flights > 0 || IsWindowOpen() || m_tutorial.IsActive())
        return;
    const std::optional<CTakenPair> pair = m_play.Undo();
    if (!pair)
        return;
    m_busy = true;
    HideHint();
    m_hintTimer = 0.0f;
    if (m_hovered)
        OnTileHovered(nullptr);
    for (CGameTile* tile : m_tiles)
        tile->SetSelectedLook(false);
    SaveProgress();
    PlayUiSound("tile_fly");
    auto inAir = std::make_shared<int>(2);
    for (const FlightPath& path : TakeFlightPaths(pair->first, pair->second)) {
        CGameTile* tile = path.tile;
        tile->ShowRecord(m_play.Board().Tile(tile->index));
        tile->SetPosition(path.end);
        tile->SetVisible(true);
        m_board->BringChildToFront(tile);
        particles::CEmmiterWidget* emitter = CTilesAnimator::Instance().TakeEmitter();
        if (emitter) {
            emitter->EmissionPoint() = path.end;
            emitter->SetVisible(true);
            m_board->BringChildToFront(emitter);
            emitter->Play(0.0f);
        }
        // The take's curve from its end: the control point stays, the easing mirrors.
        CActionQueue* queue = CActionQueue::Create();
        queue->AddAction(
            new CMoveToBezierAction(0.5f, tile, tile->homePosition, path.control.x, path.control.y, EASING_SINE_OUT, 0.0f));
        if (emitter)
            queue->AddAction(
                new CMoveToBezierParticleAction(0.5f, emitter, tile->homePosition, path.control, EASING_SINE_OUT));
        else
            queue->AddAction(new CSleepAction(0.5f));
        queue->AddAction(new CCallbackAction([this, queue, tile, emitter, inAir, low = std::min(pair->first, pair->second)] {
            queue->Destroy();
            if (emitter)
                CTilesAnimator::Instance().ReturnEmitter(emitter);
            tile->SetPosition(tile->homePosition);
            tile->SetCatchTouch(true);
            if (--*inAir > 0)
                return;
            // Back into board order, so nearer tiles cover the returned pair again.
            for (CGameTile* later : m_tiles)
                if (later->index >= low)
                    m_board->BringChildToFront(later);
            m_busy = false;
            RefreshTiles(true);
            RefreshCounters();
        }));
        m_queueHost->AddChild(queue);
    }
    RefreshTiles(true);
    RefreshCounters();
}
