#pragma once

#include "core/Types.h"
#include "core/Event.h"

#include <array>

namespace ORX {

// What the window layer knows about the keyboard and mouse, in the game's terms:
// Windows virtual-key codes and design units.
struct CInputState {
    static constexpr int EV_MOUSE_WHEEL = 0;
    static constexpr int EV_DEVICE_CHANGED = 1; // the player went from mouse and keyboard to a pad or back

    // What the player used last, so texts can name its buttons.
    enum class EDevice { KeyboardMouse, Pad };

    char16_t typedCharacter = 0; // last character typed; the text input widget takes and clears it
    Vector mousePosition;
    std::array<bool, 256> keyDown{};
    // Notifications the window layer raises (id 0: a mouse-wheel step, value 1.1 or 0.9).
    vesper::ui::CEventDispatcher listeners;

    EDevice LastDevice() const { return m_lastDevice; }
    bool PadIsLastDevice() const { return m_lastDevice == EDevice::Pad; }
    // Called by the window events for every press and move; tells the listeners on a change.
    void UseDevice(EDevice device) {
        if (device == m_lastDevice)
            return;
        m_lastDevice = device;
        vesper::ui::CEvent event;
        event.id = EV_DEVICE_CHANGED;
        event.param1 = int(device);
        listeners.Dispatch(event);
    }

    // The pointer in design units. A window that opens or moves under a still pointer reports
    // it too: only a real move counts as using the mouse.
    void MovePointer(Vector position) {
        if (position.x != mousePosition.x || position.y != mousePosition.y)
            UseDevice(EDevice::KeyboardMouse);
        mousePosition = position;
    }

    bool IsKeyDown(int virtualKey) const { return virtualKey >= 0 && virtualKey < 256 && keyDown[virtualKey]; }
    void SetKey(int virtualKey, bool down) {
        if (virtualKey >= 0 && virtualKey < 256)
            keyDown[virtualKey] = down;
    }

private:
    EDevice m_lastDevice = EDevice::KeyboardMouse;
};

} // namespace ORX
