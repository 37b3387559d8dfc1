#pragma once

#include "core/Types.h"
#include "platform/OperatingSystem.h"
#include "platform/sdl/SdlPads.h"

struct SDL_Cursor;
struct SDL_Window;
union SDL_Event;

namespace ORX {

// The game window on SDL2 with an OpenGL 3.3 core context. Fullscreen is a borderless
// window covering the desktop; key presses become Windows virtual-key codes.
class COperatingSystem final : public IOperatingSystem {
public:
    COperatingSystem() = default;
    ~COperatingSystem() override;

    bool CreateMainWindow() override;
    void ShowStartupError(const std::string& title, const std::string& text) override;
    bool PumpMessage() override;
    bool WaitMessage(int timeoutMs) override;
    bool WaitForMessage(int timeoutMs) override;
    bool SetTitle(const std::u16string& title) override;
    void SetWindowMode(bool fullscreen) override;
    bool HasWindowedSize() override;
    bool IsForeground() override;
    bool PickWindowedSize(float& width, float& height) override;
    bool FitsDesktop(float width, float height) override;
    void RaiseWindow() override;
    void DropFile(const std::string& path) override;
    bool VirtualPad(EVirtualPad action, int index, int value) override;
    std::unique_ptr<IRenderDevice> CreateRenderDevice() override;
    bool DrawableSize(int& width, int& height) override;
    void DesktopSize(int& width, int& height) override;
    bool SetCursorPicture(const CImage& picture, int hotX, int hotY) override;

private:
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void SetActive(bool active);
    void UpdateCursor();
    // The player may shrink the window down to 800 x 600, or to the windowed size if smaller.
    void LimitShrinking(Vector windowed);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_active = true;
    int m_cursorShown = -1;
    SDL_Cursor* m_pictureCursor = nullptr; // the game's cursor picture, drawn by the window system
    SDL_Cursor* m_shownCursor = nullptr;
    unsigned m_droppedButtons = 0; // presses swallowed on activation, whose releases go too
    CSdlPads m_pads;
};

} // namespace ORX
