#pragma once

#include "application/Types.h"

#include <array>

namespace ORX {

// What the window layer knows about the keyboard and mouse, in the game's terms:
// Windows virtual-key codes and design units.
struct CInputState {
    char16_t typedCharacter = 0; // last character typed; the text input widget takes and clears it
    Vector mousePosition;
    std::array<bool, 256> keyDown{};

    bool IsKeyDown(int virtualKey) const { return virtualKey >= 0 && virtualKey < 256 && keyDown[virtualKey]; }
    void SetKey(int virtualKey, bool down) {
        if (virtualKey >= 0 && virtualKey < 256)
            keyDown[virtualKey] = down;
    }
};

} // namespace ORX
