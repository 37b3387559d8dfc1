#pragma once

#include "ui/BaseWidget.h"
#include "ui/actions/BaseAction.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace ORX::vesper::helpers {

// What the queue does once its run queue is empty.
enum RepeatType {
    RepeatType_None = 0,
    RepeatType_Count = 1,
    RepeatType_Unlimited = 2,
    RepeatType_UnlimitedReverse = 3,
    RepeatType_CountReverse = 4,
};

// Plays actions in order from its Update. An action whose queue duration is 0, or used up
// while its own tween still runs, plays in parallel with the ones after it; instant actions
// chain within one frame. Once empty, the queue replays by its repeat type or ends: disabled
// and no longer updated, left in the tree until destroyed. It owns its actions.
class CActionQueue : public ui::CBaseWidget {
public:
    // Made through the widget factory, so the collector deletes it.
    static CActionQueue* Create();
    ~CActionQueue() override;

    void OnCreate() override;
    ui::ReturnCodes Update(float seconds) override;
    // A queue that has not ended plays every frame (its end disables it).
    double OwnNextFrameIn() const override { return 0.0; }

    // Takes ownership; a null action is refused with a console error.
    void AddAction(CBaseAction* action);
    void SetRepeatType(int type, int count);
    int GetRepeatType() const { return m_repeatType; }
    int GetRepeatCount() const { return m_repeatCount; }

    // Finishes and deletes the front action; the queue, or null once that ended it.
    CActionQueue* SkipAction();
    // Finishes and deletes every action still in the run queue, front to back.
    void Stop();
    void Pause() { SetUpdatable(false); }
    void Resume() { SetUpdatable(true); }

    // True once the run queue emptied with no replay left.
    bool HasEnded() const { return m_ended; }
    std::size_t GetRunningCount() const { return m_run.size(); }
    std::size_t GetRepeatListSize() const { return m_repeatList.size(); }
    // The actions in the run queue, front first.
    const std::deque<CBaseAction*>& GetRunQueue() const { return m_run; }

private:
    // One pass over the run queue; true when an instant action left it and the pass must
    // run again in the same frame.
    bool StepActions(float dt);
    void ApplyRepeatRule();
    void Replay(bool reverse);
    void End();
    // Removes an action from the repeat list and deletes it; during an update the deletion
    // waits until the pass is over, since the pass may still hold it.
    void Discard(CBaseAction* action);
    void DeleteDiscarded();

    std::deque<CBaseAction*> m_run;
    // Every action ever added and not deleted, in order.
    std::vector<CBaseAction*> m_repeatList;
    std::vector<CBaseAction*> m_discarded;
    int m_repeatType = RepeatType_None;
    int m_repeatCount = 0;
    bool m_updating = false;
    bool m_ended = false;
    // Bumped by SkipAction and Stop, so a pass notices that a callback changed the run queue.
    unsigned m_removals = 0;
};

} // namespace ORX::vesper::helpers
