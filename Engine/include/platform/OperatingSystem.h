#pragma once

#include <memory>
#include <string>

namespace ORX {

class IRenderDevice;
struct CImage;
class IWindowHost;

// The window and its message pump. The SDL layer and the headless layer each implement it
// in one place; a request a layer cannot honour logs and returns a neutral value.
class IOperatingSystem {
public:
    // A window layer needs the host it reports to; SetHost is called once, before the window.
    void SetHost(IWindowHost* host) { m_host = host; }

    virtual ~IOperatingSystem() = default;

    virtual bool CreateMainWindow() = 0;
    // Handles at most one pending window event; false when none was waiting.
    virtual bool PumpMessage() = 0;
    // Waits up to timeoutMs for a window event and handles it; false when none came. A layer
    // without events just waits.
    virtual bool WaitMessage(int timeoutMs);
    // Waits up to timeoutMs for a window event and leaves it queued; true when one is there.
    virtual bool WaitForMessage(int timeoutMs);
    virtual bool SetTitle(const std::u16string& title) = 0;
    virtual void SetWindowMode(bool fullscreen) = 0;
    virtual bool QueryClose() { return true; }
    virtual bool HasWindowedSize() = 0;
    virtual bool IsForeground() = 0;
    virtual bool PickWindowedSize(float& width, float& height) = 0;
    virtual bool FitsDesktop(float width, float height) = 0;
    // Brings the window to the front: what a second start asks of the running one.
    virtual void RaiseWindow() = 0;
    // As if the file had been dropped on the window (automation): the SDL layer posts a drop
    // event to its own queue, so it arrives the way a real drop does; others tell the host.
    virtual void DropFile(const std::string& path);
    // A virtual game controller for tests; false where the layer has none (headless).
    enum EVirtualPad { PAD_ATTACH, PAD_BUTTON, PAD_AXIS, PAD_DETACH };
    virtual bool VirtualPad(EVirtualPad action, int index, int value) {
        (void)action, (void)index, (void)value;
        return false;
    }

    // The graphics back end that draws into this window (headless when there is none).
    virtual std::unique_ptr<IRenderDevice> CreateRenderDevice() = 0;
    // The pointer picture the window system draws while the game's own cursor is on (rows from
    // the top, blue, green, red, alpha), with its hot spot in pixels. False when this layer
    // cannot: then the game draws its cursor into the frame.
    virtual bool SetCursorPicture(const CImage& picture, int hotX, int hotY) { return false; }
    // The drawable's real size in pixels; false when there is no window.
    virtual bool DrawableSize(int& width, int& height) { return false; }
    // A message the player must see when the game cannot start, in a box of the system's own
    // that needs none of the game's files; waits until it is closed. Nothing without a display.
    virtual void ShowStartupError(const std::string& title, const std::string& text) {
        (void)title;
        (void)text;
    }
    // The desktop in pixels: where a fullscreen window goes.
    virtual void DesktopSize(int& width, int& height) {
        width = 1366;
        height = 768;
    }

protected:
    IWindowHost* m_host = nullptr;
};

// The SDL window when a display is there, else the headless layer. ORX_HEADLESS=1 asks for
// headless even with a display (tests, tools).
std::unique_ptr<IOperatingSystem> CreateOperatingSystem();
bool HeadlessRequested();

} // namespace ORX
