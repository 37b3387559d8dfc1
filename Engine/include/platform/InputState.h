#pragma once

#include "core/Types.h"
#include "core/Event.h"

#include <array>

namespace ORX {

// What the window layer knows about the keyboard and mouse, in the game's terms:
// Windows virtual-key codes and design units.
struct CInputState {
    static constexpr int EV_MOUSE_WHEEL = 0;

    char16_t typedCharacter = 0; // last character typed; the text input widget takes and clears it
    Vector mousePosition;
    std::array<bool, 256> keyDown{};
    // Notifications the window layer raises (id 0: a mouse-wheel step, value 1.1 or 0.9).
    vesper::ui::CEventDispatcher listeners;

    bool IsKeyDown(int virtualKey) const { return virtualKey >= 0 && virtualKey < 256 && keyDown[virtualKey]; }
    void SetKey(int virtualKey, bool down) {
        if (virtualKey >= 0 && virtualKey < 256)
            keyDown[virtualKey] = down;
    }
};

} // namespace ORX
