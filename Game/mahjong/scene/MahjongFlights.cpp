#include "mahjong/scene/MahjongFlights.h"

#include "mahjong/Board.h"
#include "mahjong/scene/GameTile.h"
#include "mahjong/scene/SceneMahjongParts.h"
#include "mahjong/scene/TilesAnimator.h"
#include "ui/EmitterWidget.h"
#include "ui/UiContext.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/InstantActions.h"
#include "ui/actions/MoveActions.h"
#include "ui/actions/ParticleActions.h"
#include "ui/actions/SoundAction.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

using namespace ORX;
using namespace ORX::vesper;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;
using MahjongScreen::RandomUnit;

void CMahjongFlights::Attach(CBaseWidget* board, CBaseWidget* host) {
    m_board = board;
    m_host = host;
}

void CMahjongFlights::FlyIn(const CBoard& board, Done done) {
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
        const CTile& record = board.Tile(tile->index);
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
    m_host->AddChild(queue);
}

std::array<TakeFlight::Path, 2> CMahjongFlights::TakePaths(int first, int second) const {
    const float halfTile = CBaseTile::kFaceWidth * CBaseTile::kScale / 2.0f;
    const float visibleHeight = Ui() ? Ui()->Screen().visibleArea.y : 768.0f;
    return TakeFlight::Paths({first, m_tiles[std::size_t(first)]->homePosition},
                             {second, m_tiles[std::size_t(second)]->homePosition}, m_board->GetSize(), halfTile,
                             visibleHeight / std::max(m_board->GetScale().y, 0.1f));
}

particles::CEmmiterWidget* CMahjongFlights::StartTrail(Vector from) {
    particles::CEmmiterWidget* emitter = CTilesAnimator::Instance().TakeEmitter();
    if (emitter) {
        emitter->EmissionPoint() = from;
        emitter->SetVisible(true);
        m_board->BringChildToFront(emitter);
        emitter->Play(0.0f);
    }
    return emitter;
}

void CMahjongFlights::FlyCurve(CGameTile* tile, Vector to, Vector control, int easing,
                               particles::CEmmiterWidget* trail, Done landed) {
    CActionQueue* queue = CActionQueue::Create();
    queue->AddAction(new CMoveToBezierAction(0.5f, tile, to, control.x, control.y, easing, 0.0f));
    if (trail)
        queue->AddAction(new CMoveToBezierParticleAction(0.5f, trail, to, control, easing));
    else
        queue->AddAction(new CSleepAction(0.5f));
    queue->AddAction(new CCallbackAction([queue, trail, landed = std::move(landed)] {
        queue->Destroy();
        if (trail)
            CTilesAnimator::Instance().ReturnEmitter(trail);
        landed();
    }));
    m_host->AddChild(queue);
}

void CMahjongFlights::FlyTaken(int first, int second, Done landed) {
    if (!m_board) {
        if (landed)
            landed();
        return;
    }
    ++m_takesInAir;
    auto inAir = std::make_shared<int>(2);
    for (const TakeFlight::Path& path : TakePaths(first, second)) {
        CGameTile* tile = m_tiles[std::size_t(path.tile)];
        particles::CEmmiterWidget* trail = StartTrail(tile->GetPosition());
        tile->SetCatchTouch(false);
        m_board->BringChildToFront(tile);
        FlyCurve(tile, path.end, path.control, EASING_SINE_IN, trail, [this, tile, inAir, landed] {
            tile->SetVisible(false);
            // Both tiles of the pair share one end: the second to land closes the move.
            if (--*inAir > 0)
                return;
            --m_takesInAir;
            if (landed)
                landed();
        });
    }
}

void CMahjongFlights::FlyBack(int first, int second, const CBoard& board, Done landed) {
    if (!m_board) {
        if (landed)
            landed();
        return;
    }
    auto inAir = std::make_shared<int>(2);
    const int low = std::min(first, second);
    for (const TakeFlight::Path& path : TakePaths(first, second)) {
        CGameTile* tile = m_tiles[std::size_t(path.tile)];
        tile->ShowRecord(board.Tile(tile->index));
        tile->SetPosition(path.end);
        tile->SetVisible(true);
        m_board->BringChildToFront(tile);
        particles::CEmmiterWidget* trail = StartTrail(path.end);
        // The take's curve from its end: the control point stays, the easing mirrors.
        FlyCurve(tile, tile->homePosition, path.control, EASING_SINE_OUT, trail, [this, tile, inAir, low, landed] {
            tile->SetPosition(tile->homePosition);
            tile->SetCatchTouch(true);
            if (--*inAir > 0)
                return;
            // Back into board order, so nearer tiles cover the returned pair again.
            for (CGameTile* later : m_tiles)
                if (later->index >= low)
                    m_board->BringChildToFront(later);
            if (landed)
                landed();
        });
    }
}

void CMahjongFlights::FlyOff(const CBoard& board, Done done) {
    if (!m_board) {
        if (done)
            done();
        return;
    }
    const Vector size = m_board->GetSize();
    // In the board's units: a board drawn smaller has more of its space on screen.
    const float visibleWidth = (Ui() ? Ui()->Screen().visibleArea.x : 1366.0f) / std::max(m_board->GetScale().x, 0.1f);
    const float tileW = CBaseTile::kFaceWidth * CBaseTile::kScale;
    CActionQueue* queue = CActionQueue::Create();
    for (CGameTile* tile : m_tiles) {
        if (!board.Tile(tile->index).IsOnBoard())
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
    m_host->AddChild(queue);
}

void CMahjongFlights::Shuffle(const CBoard& board, Done gathered, Done done) {
    if (!m_board) {
        if (gathered)
            gathered();
        if (done)
            done();
        return;
    }
    const Vector centre = m_board->GetSize() / 2.0f;
    CActionQueue* queue = CActionQueue::Create();
    std::vector<CGameTile*> moving;
    for (CGameTile* tile : m_tiles)
        if (board.Tile(tile->index).IsOnBoard())
            moving.push_back(tile);
    for (CGameTile* tile : moving) {
        const float angle = RandomUnit() * 6.28f;
        const float radius = float(std::rand() % 71);
        const Vector to(centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius);
        queue->AddAction(new CMoveToAction(0.35f, tile, to, EASING_SINE_OUT, 0.0f));
    }
    queue->AddAction(new CSleepAction(0.36f));
    queue->AddAction(new CCallbackAction([gathered = std::move(gathered)] {
        if (gathered)
            gathered();
    }));
    for (CGameTile* tile : moving)
        queue->AddAction(new CMoveToAction(0.35f, tile, tile->homePosition, EASING_SINE_OUT, 0.0f));
    queue->AddAction(new CSleepAction(0.36f));
    queue->AddAction(new CSleepAction(0.3f));
    queue->AddAction(new CCallbackAction([queue, done = std::move(done)] {
        queue->Destroy();
        if (done)
            done();
    }));
    m_host->AddChild(queue);
}

void CMahjongFlights::ChangeTileSet(const CBoard& board, Done change, Done done) {
    FlyOff(board, [this, &board, change = std::move(change), done = std::move(done)]() mutable {
        if (change)
            change();
        FlyIn(board, std::move(done));
    });
}
