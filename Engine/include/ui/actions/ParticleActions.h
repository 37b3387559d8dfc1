#pragma once

#include "ui/EmitterWidget.h"
#include "ui/actions/MoveActions.h"

namespace ORX::vesper::helpers {

// The particle moves tween an emitter's emission point (in the emitter's local space) instead of
// its position. The emitter is the target widget; `emissionPoint` is its field and lives as long
// as the emitter. Written points are divided by the emitter's scale.
class CMoveToParticleAction : public CMoveToAction {
public:
    CMoveToParticleAction(float duration, ui::CBaseWidget* emitter, Vector& emissionPoint, const Vector& position,
                          int easing = EASING_LINEAR, float queueDuration = -1.0f);
    // Moves the emitter's own emission point; the emitter must be alive.
    CMoveToParticleAction(float duration, particles::CEmmiterWidget* emitter, const Vector& position,
                          int easing = EASING_LINEAR, float queueDuration = -1.0f)
        : CMoveToParticleAction(duration, emitter, emitter->EmissionPoint(), position, easing, queueDuration) {}

protected:
    Vector ReadPoint(ui::CBaseWidget& emitter) const override { return m_point; }
    void WritePoint(ui::CBaseWidget& emitter, const Vector& point) override;

    Vector& m_point;
};

class CMoveToBezierParticleAction : public CMoveToBezierAction {
public:
    CMoveToBezierParticleAction(float duration, ui::CBaseWidget* emitter, Vector& emissionPoint, const Vector& position,
                                const Vector& control, int easing = EASING_LINEAR, float queueDuration = -1.0f);
    // Curves the emitter's own emission point; the emitter must be alive.
    CMoveToBezierParticleAction(float duration, particles::CEmmiterWidget* emitter, const Vector& position,
                                const Vector& control, int easing = EASING_LINEAR, float queueDuration = -1.0f)
        : CMoveToBezierParticleAction(duration, emitter, emitter->EmissionPoint(), position, control, easing,
                                      queueDuration) {}

protected:
    Vector ReadPoint(ui::CBaseWidget& emitter) const override { return m_point; }
    void WritePoint(ui::CBaseWidget& emitter, const Vector& point) override;

    Vector& m_point;
};

} // namespace ORX::vesper::helpers
