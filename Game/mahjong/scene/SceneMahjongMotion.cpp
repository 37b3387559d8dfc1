// CSceneMahjong: tiles flying in, away as a pair, and off the board.
#include "mahjong/scene/SceneMahjong.h"

#include "ui/UiContext.h"
#include "mahjong/scene/GameTile.h"
#include "mahjong/scene/SceneMahjongParts.h"
#include "mahjong/scene/TilesAnimator.h"
#include "ui/EmitterWidget.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/InstantActions.h"
#include "ui/actions/MoveActions.h"
#include "ui/actions/ParticleActions.h"
#include "ui/actions/SoundAction.h"

#include <algorithm>
#include <memory>

using namespace ORX;
using namespace ORX::vesper;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;
using namespace MahjongScreen;

void CSceneMahjong::FlyIn(std::function<void()> done) {
    if (m_tiles.empty() || !m_board) {
        if (done)
            done();
        return;
    }
    CActionQueue* queue = CActionQueue::Create();
    const Vector size = m_board->GetSize();
    const float tileW = CBaseTile::kFaceWidth * CBaseTile::kScale;
    int floor = 0;
    // Tiles of a floor appear when their floor's flight starts, not while they wait their turn.
    std::vector<CGameTile*> group;
    auto showGroup = [&group] {
        return new CCallbackAction([tiles = group] {
            for (CGameTile* waiting : tiles)
                waiting->SetVisible(true);
        });
    };
    std::vector<CBaseAction*> moves;
    auto flushGroup = [&] {
        queue->AddAction(showGroup());
        for (CBaseAction* move : moves)
            queue->AddAction(move);
        group.clear();
        moves.clear();
    };
    for (CGameTile* tile : m_tiles) {
        const CTile& record = m_play.Board().Tile(tile->index);
        if (!record.IsOnBoard())
            continue;
        // A random point just outside one of the four sides.
        Vector start;
        const float along = (RandomUnit() - 0.5f) * 2.0f;
        if (RandomUnit() < 0.5f) {
            start.x = RandomUnit() < 0.5f ? -tileW : size.x + tileW;
            start.y = size.y / 2.0f + along * (size.y / 2.0f + tileW / 2.0f);
        } else {
            start.y = RandomUnit() < 0.5f ? -tileW : size.y + tileW;
            start.x = size.x / 2.0f + along * (size.x / 2.0f + tileW / 2.0f);
        }
        tile->SetPosition(start);
        tile->SetVisible(false);
        if (record.floor != floor) {
            floor = record.floor;
            flushGroup();
            queue->AddAction(new CPlaySoundAction("tile_fly"));
            queue->AddAction(new CSleepAction(0.5f));
        }
        group.push_back(tile);
        moves.push_back(new CMoveToAction(0.5f, tile, tile->homePosition, EASING_SINE_OUT, 0.0f));
    }
    flushGroup();
    queue->AddAction(new CPlaySoundAction("tile_fly"));
    queue->AddAction(new CSleepAction(0.5f));
    queue->AddAction(new CCallbackAction([queue, done = std::move(done)] {
        queue->Destroy();
        if (done)
            done();
    }));
    m_queueHost->AddChild(queue);
}

std::array<CSceneMahjong::FlightPath, 2> CSceneMahjong::TakeFlightPaths(int first, int second) const {
    CGameTile* a = m_tiles[std::size_t(first)];
    CGameTile* b = m_tiles[std::size_t(second)];
    // The tile that started further left leaves on the left.
    if (b->homePosition.x < a->homePosition.x)
        std::swap(a, b);
    const Vector size = m_board->GetSize();
    const float halfTile = CBaseTile::kFaceWidth * CBaseTile::kScale / 2.0f;
    const float visibleHeight = Ui() ? Ui()->Screen().visibleArea.y : 768.0f;
    const float endY = halfTile + visibleHeight * m_board->GetScale().y;
    const Vector centre(size.x / 2.0f, size.y / 2.0f);
    std::array<FlightPath, 2> paths;
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? centre.x - halfTile : centre.x + halfTile;
        paths[std::size_t(side)] = {side == 0 ? a : b, Vector(x, centre.y - 100.0f), Vector(x, endY)};
    }
    return paths;
}

void CSceneMahjong::StartTakeFlight(int first, int second) {
    ++m_flights;
    auto inAir = std::make_shared<int>(2);
    for (const FlightPath& path : TakeFlightPaths(first, second)) {
        CGameTile* tile = path.tile;
        const Vector control = path.control;
        const Vector end = path.end;
        particles::CEmmiterWidget* emitter = CTilesAnimator::Instance().TakeEmitter();
        if (emitter) {
            emitter->EmissionPoint() = tile->GetPosition();
            emitter->SetVisible(true);
            m_board->BringChildToFront(emitter);
            emitter->Play(0.0f);
        }
        tile->SetCatchTouch(false);
        m_board->BringChildToFront(tile);
        CActionQueue* queue = CActionQueue::Create();
        queue->AddAction(new CMoveToBezierAction(0.5f, tile, end, control.x, control.y, EASING_SINE_IN, 0.0f));
        if (emitter)
            queue->AddAction(new CMoveToBezierParticleAction(0.5f, emitter, end, control, EASING_SINE_IN));
        else
            queue->AddAction(new CSleepAction(0.5f));
        queue->AddAction(new CCallbackAction([this, queue, tile, emitter, first, second, inAir] {
            queue->Destroy();
            tile->SetVisible(false);
            if (emitter)
                CTilesAnimator::Instance().ReturnEmitter(emitter);
            // Both tiles of the pair share one end: the second flight to land closes the move.
            if (--*inAir == 0) {
                m_play.FinishTake(first, second);
                --m_flights;
                RefreshUndo();
                CheckLevelEnd();
            }
        }));
        m_queueHost->AddChild(queue);
    }
}

void CSceneMahjong::FlyOff(std::function<void()> done) {
    const Vector size = m_board->GetSize();
    const float visibleWidth = Ui() ? Ui()->Screen().visibleArea.x : 1366.0f;
    const float tileW = CBaseTile::kFaceWidth * CBaseTile::kScale;
    CActionQueue* queue = CActionQueue::Create();
    for (CGameTile* tile : m_tiles) {
        if (!m_play.Board().Tile(tile->index).IsOnBoard())
            continue;
        Vector to = tile->homePosition;
        const bool left = RandomUnit() < 0.5f;
        if (RandomUnit() < 0.5f) {
            // The window may be wider than the board's container: leave the visible area.
            to.x += (left ? -1.0f : 1.0f) * (std::max(size.x, visibleWidth) + tileW);
            to.y += RandomUnit() * 768.0f - 384.0f;
        } else {
            to.y += (left ? -1.0f : 1.0f) * (size.y + tileW);
            to.x += RandomUnit() * 1366.0f - 683.0f;
        }
        queue->AddAction(new CMoveToAction(0.5f, tile, to, EASING_SINE_IN, 0.0f));
    }
    queue->AddAction(new CSleepAction(0.5f));
    queue->AddAction(new CCallbackAction([queue, done = std::move(done)] {
        queue->Destroy();
        if (done)
            done();
    }));
    queue->AddAction(new CPlaySoundAction("tile_fly"));
    m_queueHost->AddChild(queue);
}
