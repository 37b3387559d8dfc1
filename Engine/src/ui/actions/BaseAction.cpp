#include "ui/actions/BaseAction.h"

#include "ui/BaseWidget.h"
#include "ui/WidgetCollector.h"

#include <algorithm>

namespace ORX::vesper::helpers {

CBaseAction::CBaseAction(float duration, ui::CBaseWidget* target, int easing, float queueDuration)
    : m_requestedQueueDuration(queueDuration), m_duration(duration), m_easingIndex(easing),
      m_easing(EasingOrLinear(easing)), m_target(target) {
    m_queueDuration = QueueDurationFromRequest();
    // Persistent widgets are never deleted, and widgets made without a factory are the
    // caller's to keep alive; only the rest can be asked about.
    m_targetTracked = target && !target->IsPersistent() && ui::CWidgetCollector::Instance().IsLive(target);
}

void CBaseAction::Start() {
    m_queueTime = 0.0f;
    m_started = true;
}

void CBaseAction::Reset() {
    m_finished = false;
    m_started = false;
    m_queueTime = 0.0f;
    m_time = 0.0f;
    m_queueDuration = QueueDurationFromRequest();
}

void CBaseAction::Advance(float dt) {
    m_queueTime += dt;
    if (m_queueDuration <= m_queueTime)
        m_finished = true;
    Update(dt);
}

ui::CBaseWidget* CBaseAction::Target() {
    if (m_target && m_targetTracked && !ui::CWidgetCollector::Instance().IsLive(m_target))
        m_target = nullptr;
    return m_target;
}

void CBaseAction::AddTime(float dt) { m_time = std::min(m_time + dt, m_duration); }

} // namespace ORX::vesper::helpers
