#pragma once

#include "core/Types.h"

#include <string>

namespace ORX {

// What a window layer asks of, and reports to, the program that owns the window (the
// application). The layer never reaches further up than this.
class IWindowHost {
public:
    virtual ~IWindowHost() = default;

    // How the window should look: title and class name name the product.
    virtual std::u16string WindowTitle() = 0;
    virtual std::string WindowClassName() const = 0;
    // The client size the window is created with, and the windowed size the game prefers.
    virtual Vector ClientSize() const = 0;
    virtual Vector PreferredWindowedSize() const = 0;
    virtual bool IsFullscreen() const = 0;
    // Whether the game draws its own cursor (the system one is hidden then).
    virtual bool CustomCursorEnabled() const = 0;

    // The client area has this pixel size now, after a mode change: refit and reset drawing.
    virtual void OnClientResized(Vector size) = 0;
    // The window manager may have changed the drawable on its own (resize, focus, display).
    virtual void OnDrawableChanged() = 0;
    // The window shows again what it had lost (exposed, restored): draw it once more.
    virtual void OnExposed() = 0;
    virtual void OnDisplayChanged() = 0;
    // The player asked for a window mode (Alt+Enter, maximising); `remember` stores the choice.
    virtual void OnWindowModeRequest(bool fullscreen, bool remember) = 0;
    virtual void OnActivate(bool active) = 0;
    virtual void OnCloseRequest() = 0;

    // Input in the game's terms: Windows virtual-key codes, client pixels, buttons 0 and 2.
    // typed is the UTF-16 unit the key produced, 0 for none.
    virtual void WindowKeyDown(int virtualKey, char16_t typed) = 0;
    virtual void WindowKeyUp(int virtualKey) = 0;
    // Text without a key press of its own (input methods).
    virtual void WindowTextTyped(char16_t unit) = 0;
    virtual void WindowMouseMove(float x, float y) = 0;
    virtual void WindowMouseButton(int button, bool down) = 0;
    // Wheel notches, forward positive.
    virtual void WindowMouseWheel(float steps) = 0;
    // A game controller's button or stick, as the key it stands for; a host that tells devices
    // apart knows the pad was used last.
    virtual void WindowPadKeyDown(int virtualKey, char16_t typed) { WindowKeyDown(virtualKey, typed); }
    virtual void WindowPadKeyUp(int virtualKey) { WindowKeyUp(virtualKey); }
    // A file was dropped on the window (its path); a host that takes none ignores it.
    virtual void WindowFileDropped(const std::string& path) { (void)path; }
};

} // namespace ORX
