#pragma once

#include "ui/actions/TweenAction.h"

namespace ORX::vesper::helpers {

// Fades the widget's opacity (0..255) from its effective alpha to a value.
class CAlphaToAction : public CTweenAction {
public:
    CAlphaToAction(float duration, ui::CBaseWidget* target, float alpha, int easing = EASING_LINEAR,
                   float queueDuration = -1.0f);

protected:
    void Capture(ui::CBaseWidget& target) override;
    void ApplyAt(ui::CBaseWidget& target) override;
    void ApplyEnd(ui::CBaseWidget& target) override;

    float m_alpha = 0.0f;
    float m_start = 0.0f;
    float m_change = 0.0f;
};

// Makes the widget visible and fades it in to full opacity.
class CShowAction : public CAlphaToAction {
public:
    CShowAction(float duration, ui::CBaseWidget* target, int easing = EASING_LINEAR, float queueDuration = -1.0f);

protected:
    void Capture(ui::CBaseWidget& target) override;
    void ApplyEnd(ui::CBaseWidget& target) override;
};

// Fades the widget out; it stays visible (at alpha 0 it is not drawn anyway).
class CHideAction : public CAlphaToAction {
public:
    CHideAction(float duration, ui::CBaseWidget* target, int easing = EASING_LINEAR, float queueDuration = -1.0f);
};

} // namespace ORX::vesper::helpers
