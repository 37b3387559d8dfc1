#pragma once

namespace ORX {

// Keys reach the game as Windows virtual-key codes; these are the ones the engine names.
enum VirtualKey {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_DELETE = 46,
    VK_F1 = 112,
    VK_F5 = 116,
    VK_F6 = 117,
    VK_F7 = 118,
    VK_F12 = 123,
    VK_OEM_PLUS = 187,
    VK_GAMEPAD_B = 196, // a game controller's B: back out, or mark empty where a board takes it
    VK_OEM_3 = 192,
};

// SDL scancode and keycode (layout-aware) of a key to its virtual-key code; 0 for keys
// without one. Letters follow the layout when it produces a Latin letter, like Windows does.
int VirtualKeyFromSdl(int scancode, int keycode);

} // namespace ORX
