#include "mahjong/scene/TilesAnimator.h"

#include "resources/Config.h"
#include "shell/scenes/GameContext.h"
#include "mahjong/MahjongPlay.h"
#include "ui/EmitterWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/InstantActions.h"
#include "ui/actions/RotateAction.h"

using namespace ORX;
using namespace ORX::vesper;

helpers::CActionQueue* RunActions(ui::CBaseWidget* host, std::initializer_list<helpers::CBaseAction*> actions,
                                  std::function<void()> done) {
    helpers::CActionQueue* queue = helpers::CActionQueue::Create();
    for (helpers::CBaseAction* action : actions)
        queue->AddAction(action);
    queue->AddAction(new helpers::CCallbackAction([queue, done = std::move(done)] {
        queue->Destroy();
        if (done)
            done();
    }));
    if (host)
        host->AddChild(queue);
    return queue;
}

CTilesAnimator& CTilesAnimator::Instance() {
    static CTilesAnimator animator;
    return animator;
}

void CTilesAnimator::ReadConfig() {
    const CGameContext* game = RunningGame();
    if (!game || !game->config)
        return;
    game->config->GetFloat("shake_anim_max_angle", m_maxAngle);
    game->config->GetFloat("shake_anim_time", m_time);
    game->config->GetInt("shake_anim_step_count", m_steps);
}

void CTilesAnimator::ResetPool(ui::CBaseWidget* board) {
    // The old board went with its scene, and the emitters with it: a new pool for the new board.
    m_pool.clear();
    m_free.assign(kEmitters, true);
    for (int i = 0; i < kEmitters; ++i) {
        auto* emitter = ui::CreateWidgetOf<particles::CEmmiterWidget>();
        emitter->LoadEffect("xml/effects/mahjong_fly_tile.xml");
        emitter->SetAnchor(ui::HS_UL);
        emitter->SetVisible(false);
        emitter->SetCatchTouch(false);
        if (board)
            board->AddChild(emitter);
        m_pool.push_back(emitter);
    }
}

particles::CEmmiterWidget* CTilesAnimator::TakeEmitter() {
    for (std::size_t i = 0; i < m_pool.size(); ++i)
        if (m_free[i]) {
            m_free[i] = false;
            return m_pool[i];
        }
    return nullptr;
}

void CTilesAnimator::ReturnEmitter(particles::CEmmiterWidget* emitter) {
    for (std::size_t i = 0; i < m_pool.size(); ++i)
        if (m_pool[i] == emitter) {
            emitter->Stop();
            emitter->KillParticles();
            emitter->SetVisible(false);
            m_free[i] = true;
        }
}

void CTilesAnimator::Shake(ui::CBaseWidget* tile, ui::CBaseWidget* host, std::function<void()> done) {
    helpers::CActionQueue* queue = helpers::CActionQueue::Create();
    const std::vector<float> angles = ShakeAngles(m_maxAngle, m_steps);
    const float step = angles.empty() ? 0.0f : m_time / float(angles.size());
    float previous = 0.0f;
    for (float angle : angles) {
        queue->AddAction(
            new helpers::CRotateToAction(step, tile, angle < 0.0f ? angle + 360.0f : angle, angle > previous));
        previous = angle;
    }
    // Back to level as the last step, so no tween left running can turn the tile again.
    queue->AddAction(new helpers::CRotateToAction(step, tile, 0.0f, previous < 0.0f));
    queue->AddAction(new helpers::CCallbackAction([queue, tile, done = std::move(done)] {
        tile->SetRotation(0.0f);
        queue->Destroy();
        if (done)
            done();
    }));
    host->AddChild(queue);
}
