#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ORX {
struct SFont;
}

namespace ORX::vesper::ui {

class CWidgetFactory;

// Makes every widget kind known to a layout factory under its `type` name. The factory
// registers them itself when it is created; calling this again is harmless.
void RegisterWidgetKinds(CWidgetFactory& factory);
void RegisterWidgetKinds();

// Services the widget kinds (and the sound actions) reach through one small function each,
// so the game can point them at the sound manager at start-up (and tests at fakes).
using UiSoundPlayer = std::function<void(const std::string& name)>;
void SetUiSoundPlayer(UiSoundPlayer player);
// Plays a sound by name; an empty name or no player plays nothing.
void PlayUiSound(const std::string& name);

using WidgetLocaleProvider = std::function<std::string()>;
void SetWidgetLocaleProvider(WidgetLocaleProvider provider);
// The locale name that replaces "%LOCALE%" in texture paths: the provider's, else the
// application's current language, else "en".
std::string WidgetLocaleName();

// The localised text of a key in the current language; without an application the key itself.
std::u16string WidgetLocalizedText(const std::string& key);
// The same for the device the player used last: "<key>_pad" after a game controller, where
// the texts have one, so a text names the buttons in the player's hands.
std::u16string WidgetDeviceText(const std::string& key);
// Calls `changed` each time the player goes from mouse and keyboard to a game controller or
// back, until `alive` has expired.
void OnInputDeviceChange(std::weak_ptr<bool> alive, std::function<void()> changed);

// The named font of the application's font list; an empty one (nothing shown) without it.
const ORX::SFont& WidgetFont(const std::string& name);

using WidgetClock = std::function<double()>;
void SetWidgetClock(WidgetClock clock);
// Seconds on the application's clock (list flings measure their speed with it).
double WidgetTimeSeconds();

} // namespace ORX::vesper::ui
