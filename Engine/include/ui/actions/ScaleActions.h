#pragma once

#include "ui/actions/TweenAction.h"

namespace ORX::vesper::helpers {

// Scale tweens ease x and y; z is 0 while tweening and takes its end value only at the end state.
class CScaleTweenAction : public CTweenAction {
public:
    using CTweenAction::CTweenAction;

protected:
    void Capture(ui::CBaseWidget& target) override;
    void ApplyAt(ui::CBaseWidget& target) override;

    Vector m_start;
    Vector m_change;
};

class CScaleToAction : public CScaleTweenAction {
public:
    CScaleToAction(float duration, ui::CBaseWidget* target, float x, float y, float z, int easing = EASING_LINEAR,
                   float queueDuration = -1.0f);

protected:
    void Capture(ui::CBaseWidget& target) override;
    void ApplyEnd(ui::CBaseWidget& target) override;

    Vector m_scale;
};

class CScaleByAction : public CScaleTweenAction {
public:
    CScaleByAction(float duration, ui::CBaseWidget* target, float x, float y, float z, int easing = EASING_LINEAR,
                   float queueDuration = -1.0f);

protected:
    void ApplyEnd(ui::CBaseWidget& target) override;
};

} // namespace ORX::vesper::helpers
