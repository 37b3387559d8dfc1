#pragma once

#include "core/Types.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace ORX::vesper::ui {
class CBaseWidget;
}
namespace ORX::vesper::particles {
class CEmmiterWidget;
}
namespace ORX::vesper::helpers {
class CActionQueue;
class CBaseAction;
} // namespace ORX::vesper::helpers

// Plays action sequences on a host widget and lends the trail emitters of take flights.
// The queue removes itself when its last action ran.
ORX::vesper::helpers::CActionQueue* RunActions(ORX::vesper::ui::CBaseWidget* host,
                                               std::initializer_list<ORX::vesper::helpers::CBaseAction*> actions,
                                               std::function<void()> done = nullptr);

// The shake of a blocked tile and the pool of 20 trail emitters ("xml/effects/mahjong_fly_tile.xml").
// Made once; every level load resets the pool into its new board container.
class CTilesAnimator {
public:
    static constexpr int kEmitters = 20;
    static CTilesAnimator& Instance();

    // Reads "shake_anim_max_angle", "shake_anim_time" and "shake_anim_step_count".
    void ReadConfig();
    // All emitters stopped, free and children of the board.
    void ResetPool(ORX::vesper::ui::CBaseWidget* board);
    // A free emitter, or null when all 20 are flying.
    ORX::vesper::particles::CEmmiterWidget* TakeEmitter();
    void ReturnEmitter(ORX::vesper::particles::CEmmiterWidget* emitter);

    // Rotates the widget by the shake steps and back to 0, then calls `done`.
    void Shake(ORX::vesper::ui::CBaseWidget* tile, ORX::vesper::ui::CBaseWidget* host, std::function<void()> done);

private:
    float m_maxAngle = 8.0f;
    float m_time = 0.4f;
    int m_steps = 6;
    std::vector<ORX::vesper::particles::CEmmiterWidget*> m_pool;
    std::vector<bool> m_free;
};
