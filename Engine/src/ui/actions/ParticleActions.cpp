#include "ui/actions/ParticleActions.h"

#include "ui/BaseWidget.h"

namespace ORX::vesper::helpers {
namespace {

// A flattened axis (scale 0) keeps the point as given rather than sending it to infinity.
float Unscale(float value, float scale) { return scale != 0.0f ? value / scale : value; }

void WriteEmissionPoint(ui::CBaseWidget& emitter, Vector& field, const Vector& point) {
    const Vector& scale = emitter.GetScale();
    field = Vector(Unscale(point.x, scale.x), Unscale(point.y, scale.y), 0.0f);
}

} // namespace

CMoveToParticleAction::CMoveToParticleAction(float duration, ui::CBaseWidget* emitter, Vector& emissionPoint,
                                             const Vector& position, int easing, float queueDuration)
    : CMoveToAction(duration, emitter, position, easing, queueDuration), m_point(emissionPoint) {}

void CMoveToParticleAction::WritePoint(ui::CBaseWidget& emitter, const Vector& point) {
    WriteEmissionPoint(emitter, m_point, point);
}

CMoveToBezierParticleAction::CMoveToBezierParticleAction(float duration, ui::CBaseWidget* emitter,
                                                         Vector& emissionPoint, const Vector& position,
                                                         const Vector& control, int easing, float queueDuration)
    : CMoveToBezierAction(duration, emitter, position, control.x, control.y, easing, queueDuration),
      m_point(emissionPoint) {}

void CMoveToBezierParticleAction::WritePoint(ui::CBaseWidget& emitter, const Vector& point) {
    WriteEmissionPoint(emitter, m_point, point);
}

} // namespace ORX::vesper::helpers
