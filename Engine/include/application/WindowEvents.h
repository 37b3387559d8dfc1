#pragma once

#include <string>

namespace ORX {

class CGameApplication;

// What every window layer does with input once it is in the game's terms: input state,
// callback slots, developer keys. The SDL layer translates its events into these calls;
// tests call them directly.
namespace WindowEvents {

// typed: the UTF-16 unit the key produced, 0 for none.
void KeyDown(CGameApplication& app, int virtualKey, char16_t typed);
// The same press from a game controller: the pad becomes the last device used (a release
// changes nothing, so KeyUp serves both).
void PadKeyDown(CGameApplication& app, int virtualKey, char16_t typed);
void KeyUp(CGameApplication& app, int virtualKey);
// Client pixels.
void MouseMove(CGameApplication& app, float x, float y);
// button: 0 left, 2 right.
void MouseButton(CGameApplication& app, int button, bool down);
// steps: wheel notches, forward positive.
void MouseWheel(CGameApplication& app, float steps);

// The developer screenshot key writes here, in the working directory.
std::string ScreenshotFileName();

} // namespace WindowEvents
} // namespace ORX
