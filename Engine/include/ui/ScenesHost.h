#pragma once

namespace ORX {
struct CImage;
}

namespace ORX::vesper::managers {

// What the scene manager asks of the program that runs it (the application).
class IScenesHost {
public:
    virtual ~IScenesHost() = default;
    // The developer keys (reload, overlay, window size...) work only with cheats on.
    virtual bool DeveloperKeysEnabled() const = 0;
    virtual bool CustomCursorEnabled() const = 0;
    // Hands the cursor picture (blue, green, red, alpha rows, hot spot in pixels) to the window
    // system; false when it cannot show it, and the scene manager draws the cursor instead.
    virtual bool ShowCursorPicture(const CImage& picture, int hotX, int hotY) { return false; }
    // Re-reads the configuration (developer reload).
    virtual void ReloadConfiguration() = 0;
    // Developer key: flips the windowed width between 1024 and 1366 and shows the window.
    virtual void ToggleDeveloperWindowSize() = 0;
};

} // namespace ORX::vesper::managers
