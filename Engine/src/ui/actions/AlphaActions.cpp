#include "ui/actions/AlphaActions.h"

#include "ui/BaseWidget.h"

namespace ORX::vesper::helpers {

CAlphaToAction::CAlphaToAction(float duration, ui::CBaseWidget* target, float alpha, int easing, float queueDuration)
    : CTweenAction(duration, target, easing, queueDuration), m_alpha(alpha) {}

void CAlphaToAction::Capture(ui::CBaseWidget& target) {
    m_start = float(target.GetAlpha());
    m_change = m_alpha - m_start;
}

void CAlphaToAction::ApplyAt(ui::CBaseWidget& target) { target.SetOpacity(Ease(m_start, m_change)); }

void CAlphaToAction::ApplyEnd(ui::CBaseWidget& target) { target.SetOpacity(m_alpha); }

CShowAction::CShowAction(float duration, ui::CBaseWidget* target, int easing, float queueDuration)
    : CAlphaToAction(duration, target, 255.0f, easing, queueDuration) {}

void CShowAction::Capture(ui::CBaseWidget& target) {
    target.SetVisible(true);
    CAlphaToAction::Capture(target);
}

void CShowAction::ApplyEnd(ui::CBaseWidget& target) {
    target.SetVisible(true);
    CAlphaToAction::ApplyEnd(target);
}

CHideAction::CHideAction(float duration, ui::CBaseWidget* target, int easing, float queueDuration)
    : CAlphaToAction(duration, target, 0.0f, easing, queueDuration) {}

} // namespace ORX::vesper::helpers
