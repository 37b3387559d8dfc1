#pragma once

#include "ui/actions/TweenAction.h"

namespace ORX::vesper::helpers {

// A tween of a point: by default the widget's local position; the particle moves use the
// emission point instead. z is 0 in 2D.
class CPointTweenAction : public CTweenAction {
public:
    using CTweenAction::CTweenAction;

protected:
    virtual Vector ReadPoint(ui::CBaseWidget& target) const;
    virtual void WritePoint(ui::CBaseWidget& target, const Vector& point);

    // The eased point between the start and start + change.
    Vector EasedPoint() const { return Vector(Ease(m_start.x, m_change.x), Ease(m_start.y, m_change.y), 0.0f); }

    Vector m_start;
    Vector m_change;
};

class CMoveToAction : public CPointTweenAction {
public:
    CMoveToAction(float duration, ui::CBaseWidget* target, const Vector& position, int easing = EASING_LINEAR,
                  float queueDuration = -1.0f);

protected:
    void Capture(ui::CBaseWidget& target) override;
    void ApplyAt(ui::CBaseWidget& target) override { WritePoint(target, EasedPoint()); }
    void ApplyEnd(ui::CBaseWidget& target) override;

    Vector m_position;
};

class CMoveByAction : public CPointTweenAction {
public:
    CMoveByAction(float duration, ui::CBaseWidget* target, const Vector& offset, int easing = EASING_LINEAR,
                  float queueDuration = -1.0f);

protected:
    void Capture(ui::CBaseWidget& target) override;
    void ApplyAt(ui::CBaseWidget& target) override { WritePoint(target, EasedPoint()); }
    // The start plus the offset; before the start, the current point plus the offset.
    void ApplyEnd(ui::CBaseWidget& target) override;

    Vector m_offset;
};

// Follows the quadratic Bézier curve from the start through the control point to the position;
// the easing shapes the pace along the curve.
class CMoveToBezierAction : public CPointTweenAction {
public:
    CMoveToBezierAction(float duration, ui::CBaseWidget* target, const Vector& position, float controlX, float controlY,
                        int easing = EASING_LINEAR, float queueDuration = -1.0f);

protected:
    void Capture(ui::CBaseWidget& target) override { m_start = ReadPoint(target); }
    void ApplyAt(ui::CBaseWidget& target) override;
    void ApplyEnd(ui::CBaseWidget& target) override;

    Vector m_position;
    Vector m_control;
};

} // namespace ORX::vesper::helpers
