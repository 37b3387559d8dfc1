#include "ui/actions/ScaleActions.h"

#include "ui/BaseWidget.h"

namespace ORX::vesper::helpers {

void CScaleTweenAction::Capture(ui::CBaseWidget& target) { m_start = target.GetScale(); }

void CScaleTweenAction::ApplyAt(ui::CBaseWidget& target) {
    target.SetScale(Vector(Ease(m_start.x, m_change.x), Ease(m_start.y, m_change.y), 0.0f));
}

CScaleToAction::CScaleToAction(float duration, ui::CBaseWidget* target, float x, float y, float z, int easing,
                               float queueDuration)
    : CScaleTweenAction(duration, target, easing, queueDuration), m_scale(x, y, z) {}

void CScaleToAction::Capture(ui::CBaseWidget& target) {
    CScaleTweenAction::Capture(target);
    m_change = m_scale - m_start;
}

void CScaleToAction::ApplyEnd(ui::CBaseWidget& target) { target.SetScale(m_scale); }

CScaleByAction::CScaleByAction(float duration, ui::CBaseWidget* target, float x, float y, float z, int easing,
                               float queueDuration)
    : CScaleTweenAction(duration, target, easing, queueDuration) {
    m_change = Vector(x, y, z);
}

void CScaleByAction::ApplyEnd(ui::CBaseWidget& target) {
    target.SetScale((IsStarted() ? m_start : target.GetScale()) + m_change);
}

} // namespace ORX::vesper::helpers
