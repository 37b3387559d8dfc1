#include "application/WindowEvents.h"

#include "application/GameApplication.h"
#include "platform/VirtualKeys.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace ORX::WindowEvents {

namespace {

void Press(CGameApplication& app, int virtualKey, char16_t typed) {
    if (typed != 0)
        app.Input().typedCharacter = typed;
    if (app.OnKeyDown)
        app.OnKeyDown(virtualKey);
    app.Input().SetKey(virtualKey, true); // codes above 255 have no slot and stay unmarked
}

} // namespace

void KeyDown(CGameApplication& app, int virtualKey, char16_t typed) {
    app.Input().UseDevice(CInputState::EDevice::KeyboardMouse);
    Press(app, virtualKey, typed);
}

void PadKeyDown(CGameApplication& app, int virtualKey, char16_t typed) {
    app.Input().UseDevice(CInputState::EDevice::Pad);
    Press(app, virtualKey, typed);
}

void KeyUp(CGameApplication& app, int virtualKey) {
    // Batch stepping keys are always live; the renderer only honours the limit with cheats.
    if (virtualKey == VK_F5)
        app.SetDrawBatchLimit(-1);
    else if (virtualKey == VK_F6)
        app.SetDrawBatchLimit(std::max(-1, app.GetDrawBatchLimit() - 1));
    else if (virtualKey == VK_F7)
        app.SetDrawBatchLimit(app.GetDrawBatchLimit() + 1);
    else if (virtualKey == VK_F12 && app.IsCheats())
        app.Render().RequestScreenshot(ScreenshotFileName());
    if (app.OnKeyUp)
        app.OnKeyUp(virtualKey);
    app.Input().SetKey(virtualKey, false);
}

void MouseMove(CGameApplication& app, float x, float y) {
    app.Input().MovePointer(app.Screen().WindowToDesign(x, y, app.currentTargetSize));
    if (app.OnMouseMove)
        app.OnMouseMove();
}

void MouseButton(CGameApplication& app, int button, bool down) {
    if (app.ClickGuard())
        return; // the click that activated the window is not the game's
    if (down)
        app.Input().UseDevice(CInputState::EDevice::KeyboardMouse);
    if (down && app.OnMouseDown)
        app.OnMouseDown(button);
    else if (!down && app.OnMouseUp)
        app.OnMouseUp(button);
}

void MouseWheel(CGameApplication& app, float steps) {
    app.Input().UseDevice(CInputState::EDevice::KeyboardMouse);
    if (app.OnMouseWheel)
        app.OnMouseWheel(int(steps));
    vesper::ui::CEvent event;
    event.id = CInputState::EV_MOUSE_WHEEL;
    event.value = steps > 0.0f ? 1.1f : 0.9f;
    event.position2 = app.Input().mousePosition;
    app.Input().listeners.Dispatch(event);
}

std::string ScreenshotFileName() {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string("screenshot-") + stamp + ".png";
}

} // namespace ORX::WindowEvents
