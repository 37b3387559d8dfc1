#pragma once

#include "ui/actions/Easing.h"

namespace ORX::vesper::ui {
class CBaseWidget;
}

namespace ORX::vesper::helpers {

// One step of an animation played by an action queue. The queue owns the time: it advances
// the queue time and decides when to move on; the action only starts, steps its own tween,
// jumps to its end state and resets for a replay.
class CBaseAction {
public:
    // A negative queue duration means the queue stays on the action for its whole duration.
    CBaseAction(float duration = 0.0f, ui::CBaseWidget* target = nullptr, int easing = EASING_LINEAR,
                float queueDuration = -1.0f);
    virtual ~CBaseAction() = default;
    CBaseAction(const CBaseAction&) = delete;
    CBaseAction& operator=(const CBaseAction&) = delete;

    virtual void Start();
    // Jumps to the end state (skipping or stopping the queue).
    virtual void Finish() {}
    // Back to the state before Start, for a replay.
    virtual void Reset();
    virtual bool IsEnded() const { return true; }
    virtual void Update(float dt) {}

    // The queue's side: adds dt to the queue time, marks the action finished for the queue once
    // its queue duration is used up, and steps the action.
    void Advance(float dt);

    float GetQueueTime() const { return m_queueTime; }
    float GetQueueDuration() const { return m_queueDuration; }
    float GetDuration() const { return m_duration; }
    float GetTime() const { return m_time; }
    int GetEasingIndex() const { return m_easingIndex; }
    bool IsFinished() const { return m_finished; }
    bool IsStarted() const { return m_started; }

    // The widget the action changes; null once it has been destroyed (for widgets made
    // through a factory) so a late step never reaches a deleted node.
    ui::CBaseWidget* Target();

protected:
    // The eased value at the current time, for one animated component. At the end it is the
    // exact end value: c·t/d can miss it by a rounding step (a fade to 255 ending at 254).
    float Ease(float start, float change) const {
        return m_time >= m_duration ? start + change : m_easing(m_time, start, change, m_duration);
    }
    // Moves the tween time on, clamped to the duration.
    void AddTime(float dt);

private:
    float QueueDurationFromRequest() const {
        return m_requestedQueueDuration >= 0.0f ? m_requestedQueueDuration : m_duration;
    }

    float m_queueTime = 0.0f;
    float m_queueDuration = 0.0f;
    float m_requestedQueueDuration = -1.0f;
    float m_duration = 0.0f;
    float m_time = 0.0f;
    int m_easingIndex = EASING_LINEAR;
    EasingFunction m_easing = nullptr;
    bool m_finished = false;
    bool m_started = false;
    ui::CBaseWidget* m_target = nullptr;
    // Whether the collector knew the target when the action was made, so its liveness can be asked.
    bool m_targetTracked = false;
};

} // namespace ORX::vesper::helpers
