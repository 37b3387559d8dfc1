#pragma once

#include "ui/actions/TweenAction.h"

namespace ORX::vesper::helpers {

// Turns the widget to an angle in degrees, always the positive way round (increasing angle)
// or always the negative way, crossing 0 when it has to.
class CRotateToAction : public CTweenAction {
public:
    CRotateToAction(float duration, ui::CBaseWidget* target, float degrees, bool positive, int easing = EASING_LINEAR,
                    float queueDuration = -1.0f);

    // The signed turn from one angle to another in the chosen direction: ≥ 0 positive, ≤ 0 negative.
    static float TurnBetween(float from, float to, bool positive);

protected:
    void Capture(ui::CBaseWidget& target) override;
    void ApplyAt(ui::CBaseWidget& target) override;
    void ApplyEnd(ui::CBaseWidget& target) override;

    float m_angle = 0.0f;
    bool m_positive = true;
    float m_start = 0.0f;
    float m_change = 0.0f;
};

} // namespace ORX::vesper::helpers
