#include "platform/Screen.h"

#include <algorithm>

namespace ORX {

void CScreen::Fit(Vector window, Vector base) {
    windowSize = window;
    // Fit by height: wider windows show more of the design space sideways.
    float s = window.y / base.y;
    scaleX = scaleY = s;
    scaledBaseX = base.x * s;
    scaledBaseY = base.y * s;
    visibleArea = Vector(window.x / s, std::min(window.y / s, base.y));

    if (window.x / window.y == 1.25f) {
        // 5:4 screens stretch the base area to fill them rather than letterbox a sliver.
        scaleX = window.x / base.x;
        scaleY = window.y / base.y;
        scaledBaseX = base.x * scaleX;
        scaledBaseY = base.y * scaleY;
        visibleArea = Vector(scaledBaseX / scaleX, scaledBaseY / scaleY);
    } else if (visibleArea.x < base.x) {
        // Narrower than 4:3: fit by width so the whole base area stays on screen.
        scaleX = scaleY = window.x / base.x;
        scaledBaseX = base.x * scaleX;
        scaledBaseY = base.y * scaleY;
        visibleArea = Vector(scaledBaseX / scaleX, scaledBaseY / scaleY);
    }
    offsetX = (scaledBaseX - window.x) / 2.0f;
    offsetY = (scaledBaseY - window.y) / 2.0f;
}

Vector CScreen::WindowToDesign(float x, float y, Vector currentTarget) const {
    float dx = (x - scaledBaseX / 2.0f + offsetX) * currentTarget.x / scaledBaseX;
    float dy = (y - scaledBaseY / 2.0f + offsetY) * currentTarget.y / scaledBaseY;
    dy = std::clamp(dy, -visibleArea.y / 2.0f, visibleArea.y / 2.0f);
    return Vector(dx, dy, 0.0f);
}

} // namespace ORX
