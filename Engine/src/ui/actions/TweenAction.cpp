#include "ui/actions/TweenAction.h"

#include "ui/BaseWidget.h"

namespace ORX::vesper::helpers {

void CTweenAction::Start() {
    CBaseAction::Start();
    ui::CBaseWidget* target = Target();
    if (!target)
        return;
    Capture(*target);
    if (GetDuration() == 0.0f)
        ApplyEnd(*target);
}

void CTweenAction::Finish() {
    if (ui::CBaseWidget* target = Target())
        ApplyEnd(*target);
}

void CTweenAction::Update(float dt) {
    if (GetDuration() == 0.0f)
        return;
    AddTime(dt);
    if (ui::CBaseWidget* target = Target())
        ApplyAt(*target);
}

Vector QuadraticBezier(const Vector& from, const Vector& control, const Vector& to, float u) {
    // The end weights are exact at u = 0 and u = 1, so the path starts and ends on its points.
    const float a = (1.0f - u) * (1.0f - u);
    const float b = 2.0f * u * (1.0f - u);
    const float c = u * u;
    return Vector(a * from.x + b * control.x + c * to.x, a * from.y + b * control.y + c * to.y, 0.0f);
}

} // namespace ORX::vesper::helpers
