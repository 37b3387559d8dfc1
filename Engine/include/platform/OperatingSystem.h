#pragma once

#include <string>

namespace ORX {

// The window and its message pump. The SDL layer and the headless layer each implement it
// in one place; a request a layer cannot honour logs and returns a neutral value.
class IOperatingSystem {
public:
    virtual ~IOperatingSystem() = default;

    virtual bool CreateMainWindow() = 0;
    // Handles at most one pending window event; false when none was waiting.
    virtual bool PumpMessage() = 0;
    virtual bool SetTitle(const std::u16string& title) = 0;
    virtual void SetWindowMode(bool fullscreen) = 0;
    virtual bool QueryClose() { return true; }
    virtual bool HasWindowedSize() = 0;
    virtual bool IsForeground() = 0;
    virtual bool PickWindowedSize(float& width, float& height) = 0;
    virtual bool FitsDesktop(float width, float height) = 0;
    // Brings the window to the front: what a second start asks of the running one.
    virtual void RaiseWindow() = 0;
};

} // namespace ORX
