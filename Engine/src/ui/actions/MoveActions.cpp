#include "ui/actions/MoveActions.h"

#include "ui/BaseWidget.h"

namespace ORX::vesper::helpers {

Vector CPointTweenAction::ReadPoint(ui::CBaseWidget& target) const { return target.GetPosition(); }

void CPointTweenAction::WritePoint(ui::CBaseWidget& target, const Vector& point) { target.SetPosition(point); }

CMoveToAction::CMoveToAction(float duration, ui::CBaseWidget* target, const Vector& position, int easing,
                             float queueDuration)
    : CPointTweenAction(duration, target, easing, queueDuration), m_position(position.x, position.y, 0.0f) {}

void CMoveToAction::Capture(ui::CBaseWidget& target) {
    m_start = ReadPoint(target);
    m_change = m_position - m_start;
}

void CMoveToAction::ApplyEnd(ui::CBaseWidget& target) { WritePoint(target, m_position); }

CMoveByAction::CMoveByAction(float duration, ui::CBaseWidget* target, const Vector& offset, int easing,
                             float queueDuration)
    : CPointTweenAction(duration, target, easing, queueDuration), m_offset(offset.x, offset.y, 0.0f) {
    m_change = m_offset;
}

void CMoveByAction::Capture(ui::CBaseWidget& target) { m_start = ReadPoint(target); }

void CMoveByAction::ApplyEnd(ui::CBaseWidget& target) {
    const Vector from = IsStarted() ? m_start : ReadPoint(target);
    WritePoint(target, Vector(from.x + m_offset.x, from.y + m_offset.y, 0.0f));
}

CMoveToBezierAction::CMoveToBezierAction(float duration, ui::CBaseWidget* target, const Vector& position,
                                         float controlX, float controlY, int easing, float queueDuration)
    : CPointTweenAction(duration, target, easing, queueDuration), m_position(position.x, position.y, 0.0f),
      m_control(controlX, controlY, 0.0f) {}

void CMoveToBezierAction::ApplyAt(ui::CBaseWidget& target) {
    WritePoint(target, QuadraticBezier(m_start, m_control, m_position, Ease(0.0f, 1.0f)));
}

void CMoveToBezierAction::ApplyEnd(ui::CBaseWidget& target) { WritePoint(target, m_position); }

} // namespace ORX::vesper::helpers
