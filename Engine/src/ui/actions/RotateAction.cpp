#include "ui/actions/RotateAction.h"

#include "ui/BaseWidget.h"

namespace ORX::vesper::helpers {

CRotateToAction::CRotateToAction(float duration, ui::CBaseWidget* target, float degrees, bool positive, int easing,
                                 float queueDuration)
    : CTweenAction(duration, target, easing, queueDuration), m_angle(degrees), m_positive(positive) {}

float CRotateToAction::TurnBetween(float from, float to, bool positive) {
    if (positive)
        return from <= to ? to - from : 360.0f - from + to;
    return from >= to ? to - from : -(from + 360.0f - to);
}

void CRotateToAction::Capture(ui::CBaseWidget& target) {
    m_start = target.GetRotation();
    m_change = TurnBetween(m_start, m_angle, m_positive);
}

void CRotateToAction::ApplyAt(ui::CBaseWidget& target) {
    float angle = Ease(m_start, m_change);
    // Folded once; the widget keeps the angle in [0, 360).
    if (angle >= 360.0f)
        angle -= 360.0f;
    else if (angle < 0.0f)
        angle += 360.0f;
    target.SetRotation(angle);
}

void CRotateToAction::ApplyEnd(ui::CBaseWidget& target) { target.SetRotation(m_angle); }

} // namespace ORX::vesper::helpers
