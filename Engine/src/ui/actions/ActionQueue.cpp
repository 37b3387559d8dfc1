#include "ui/actions/ActionQueue.h"

#include "core/Console.h"
#include "ui/WidgetFactory.h"

#include <algorithm>

namespace ORX::vesper::helpers {

CActionQueue* CActionQueue::Create() { return ui::CreateWidgetOf<CActionQueue>(); }

CActionQueue::~CActionQueue() {
    // The run queue only ever holds actions of the repeat list.
    for (CBaseAction* action : m_repeatList)
        delete action;
    DeleteDiscarded();
}

void CActionQueue::OnCreate() {
    m_repeatType = RepeatType_None;
    m_repeatCount = 0;
}

void CActionQueue::AddAction(CBaseAction* action) {
    if (!action) {
        ConsoleError("Action is nullptr!");
        return;
    }
    // Owning one action twice would delete it twice.
    if (std::find(m_repeatList.begin(), m_repeatList.end(), action) != m_repeatList.end()) {
        ConsoleError("Action was already added to this queue!");
        return;
    }
    m_run.push_back(action);
    m_repeatList.push_back(action);
}

void CActionQueue::SetRepeatType(int type, int count) {
    m_repeatType = type;
    m_repeatCount = count;
}

ui::ReturnCodes CActionQueue::Update(float seconds) {
    if (!IsUpdatable())
        return ui::RC_IGNORED;
    m_updating = true;
    ui::ReturnCodes result = ui::RC_PASS;
    for (;;) {
        const ui::ReturnCodes children = CBaseWidget::Update(seconds);
        if (children > ui::RC_IGNORED) {
            result = children;
            break;
        }
        if (m_run.empty()) {
            ApplyRepeatRule();
            break;
        }
        if (!StepActions(seconds) || !IsUpdatable())
            break;
    }
    m_updating = false;
    DeleteDiscarded();
    return result;
}

bool CActionQueue::StepActions(float dt) {
    const unsigned removals = m_removals;
    // Start, Update and Finish may run callbacks that skip or stop this queue.
    auto interrupted = [&] { return m_removals != removals; };

    std::size_t index = 0;
    CBaseAction* action = m_run.front();
    if (!action->IsStarted()) {
        action->Start();
        if (interrupted())
            return false;
    }
    while (action->IsFinished() || action->GetQueueDuration() == 0.0f) {
        if (action->IsEnded()) {
            const bool instant = action->GetQueueDuration() == 0.0f;
            m_run.erase(m_run.begin() + std::ptrdiff_t(index));
            return instant && !m_run.empty();
        }
        action->Advance(dt);
        if (interrupted())
            return false;
        // The last action of the run queue is stepped once more below, so it gets 2·dt this frame.
        if (index + 1 >= m_run.size())
            break;
        action = m_run[++index];
        if (!action->IsStarted()) {
            action->Start();
            if (interrupted())
                return false;
        }
    }
    action->Advance(dt);
    return false;
}

void CActionQueue::ApplyRepeatRule() {
    switch (m_repeatType) {
    case RepeatType_Unlimited: Replay(false); return;
    case RepeatType_UnlimitedReverse: Replay(true); return;
    case RepeatType_Count:
    case RepeatType_CountReverse:
        if (m_repeatCount > 0) {
            --m_repeatCount;
            Replay(m_repeatType == RepeatType_CountReverse);
            return;
        }
        break;
    default: break;
    }
    End();
}

void CActionQueue::Replay(bool reverse) {
    m_run.assign(m_repeatList.begin(), m_repeatList.end());
    for (CBaseAction* action : m_run)
        action->Reset();
    if (reverse)
        std::reverse(m_run.begin(), m_run.end());
}

void CActionQueue::End() {
    m_ended = true;
    SetDisabled(true);
    SetUpdatable(false);
}

CActionQueue* CActionQueue::SkipAction() {
    if (m_run.empty())
        return m_ended ? nullptr : this;
    CBaseAction* action = m_run.front();
    // Out of the run queue before Finish, so a callback that skips again meets the next one.
    m_run.pop_front();
    ++m_removals;
    action->Finish();
    Discard(action);
    if (m_run.empty())
        ApplyRepeatRule();
    return m_ended ? nullptr : this;
}

void CActionQueue::Stop() {
    std::deque<CBaseAction*> run;
    run.swap(m_run);
    ++m_removals;
    for (CBaseAction* action : run) {
        action->Finish();
        Discard(action);
    }
}

void CActionQueue::Discard(CBaseAction* action) {
    // A replay must never reach a deleted action.
    m_repeatList.erase(std::remove(m_repeatList.begin(), m_repeatList.end(), action), m_repeatList.end());
    if (m_updating)
        m_discarded.push_back(action);
    else
        delete action;
}

void CActionQueue::DeleteDiscarded() {
    std::vector<CBaseAction*> discarded;
    discarded.swap(m_discarded);
    for (CBaseAction* action : discarded)
        delete action;
}

} // namespace ORX::vesper::helpers
