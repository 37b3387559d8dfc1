#include "platform/sdl/SdlOperatingSystem.h"

#include "core/Image.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowHost.h"
#include "platform/headless/HeadlessOperatingSystem.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/sdl/GlRenderDevice.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>

namespace ORX {
namespace {

constexpr float kDesktopMargin = 50.0f;
// The smallest window the layouts are made for; a player may not shrink it further.
constexpr int kMinimumWidth = 800;
constexpr int kMinimumHeight = 600;

// Windowed sizes to try, after the application's own, largest first.
constexpr float kFallbackSizes[][2] = {
    {1024.0f, 768.0f}, {1067.0f, 600.0f}, {854.0f, 480.0f}, {800.0f, 600.0f}, {640.0f, 480.0f}};

int ButtonOf(std::uint8_t sdlButton) {
    if (sdlButton == SDL_BUTTON_LEFT)
        return 0;
    if (sdlButton == SDL_BUTTON_RIGHT)
        return 2;
    return -1; // other buttons are not reported
}

} // namespace

COperatingSystem::~COperatingSystem() {
    m_pads.Close(); // before SDL goes
    if (m_pictureCursor)
        SDL_FreeCursor(m_pictureCursor);
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_Quit();
}

void COperatingSystem::ShowStartupError(const std::string& title, const std::string& text) {
    // SDL draws this box itself on X11: no window, font or file of the game is needed.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), m_window) != 0)
        Log().Error(std::string("Cannot show the message box: ") + SDL_GetError());
}

bool COperatingSystem::CreateMainWindow() {
    if (!m_host)
        return false;
    // The X11 window class names the game, so docks and window rules can tell the two apart.
    std::string windowClass = m_host->WindowClassName();
    if (windowClass.empty())
        windowClass = "orxgame";
    setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 0);
    SDL_SetHint(SDL_HINT_APP_NAME, windowClass.c_str());
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0"); // minimising is our own decision

    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log().Info(std::string("No game controllers: ") + SDL_GetError());
    else
        CSdlPads::QuietEvents();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Log().Error(std::string("Cannot start the SDL video subsystem: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // A windowed start larger than the desktop takes the first windowed size that fits it, as a
    // mode switch does, rather than hang over the desktop's edges.
    Vector size = m_host->ClientSize();
    if (!m_host->IsFullscreen()) {
        int desktopWidth = 0, desktopHeight = 0;
        DesktopSize(desktopWidth, desktopHeight);
        if (size.x > float(desktopWidth) || size.y > float(desktopHeight))
            PickWindowedSize(size.x, size.y);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (m_host->IsFullscreen())
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const std::string title = Utf16ToUtf8(m_host->WindowTitle());
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.x), int(size.y),
                                flags);
    if (!m_window) {
        Log().Error(std::string("Cannot create the game window: ") + SDL_GetError());
        return false;
    }
    LimitShrinking(size);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context)
        Log().Error(std::string("Cannot create an OpenGL 3.3 core context: ") + SDL_GetError() +
                    "; the game runs without drawing");
    else
        SDL_GL_SetSwapInterval(0); // the main loop paces frames itself
    if (m_host->IsFullscreen())
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    UpdateCursor();
    return true;
}

std::unique_ptr<IRenderDevice> COperatingSystem::CreateRenderDevice() {
    if (m_context) {
        auto device = std::make_unique<CGlRenderDevice>(m_window);
        if (device->Valid())
            return device;
        Log().Error("The OpenGL renderer could not start; the game runs without drawing");
    }
    return std::make_unique<CHeadlessRenderDevice>();
}

bool COperatingSystem::SetTitle(const std::u16string& title) {
    if (!m_window)
        return false;
    SDL_SetWindowTitle(m_window, Utf16ToUtf8(title).c_str());
    return true;
}

void COperatingSystem::DesktopSize(int& width, int& height) {
    SDL_DisplayMode mode{};
    const int display = m_window ? std::max(0, SDL_GetWindowDisplayIndex(m_window)) : 0;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        width = mode.w;
        height = mode.h;
        return;
    }
    IOperatingSystem::DesktopSize(width, height);
}

bool COperatingSystem::DrawableSize(int& width, int& height) {
    if (!m_window)
        return false;
    // SDL takes a fullscreen request as done and reports the desktop size, even when no window
    // manager carried it out; on X the server knows what the window really is.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(m_window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) && attributes.width > 0 &&
            attributes.height > 0) {
            width = attributes.width;
            height = attributes.height;
            return true;
        }
    }
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return true;
}

bool COperatingSystem::FitsDesktop(float width, float height) {
    if (width == -1.0f && height == -1.0f) {
        const Vector preferred = m_host->PreferredWindowedSize();
        width = preferred.x;
        height = preferred.y;
    }
    int desktopWidth = 0, desktopHeight = 0;
    DesktopSize(desktopWidth, desktopHeight);
    // Compare in 96-DPI units, so a high-DPI desktop is not taken for a huge one.
    float horizontalDpi = 96.0f, verticalDpi = 96.0f;
    const int display = m_window ? std::max(0, SDL_GetWindowDisplayIndex(m_window)) : 0;
    if (SDL_GetDisplayDPI(display, nullptr, &horizontalDpi, &verticalDpi) != 0 || horizontalDpi <= 0.0f ||
        verticalDpi <= 0.0f)
        horizontalDpi = verticalDpi = 96.0f;
    const int logicalWidth = int(float(desktopWidth) / (horizontalDpi / 96.0f));
    const int logicalHeight = int(float(desktopHeight) / (verticalDpi / 96.0f));
    return width + kDesktopMargin < float(logicalWidth) && height + kDesktopMargin < float(logicalHeight);
}

bool COperatingSystem::PickWindowedSize(float& width, float& height) {
    const Vector preferred = m_host->PreferredWindowedSize();
    if (FitsDesktop(preferred.x, preferred.y)) {
        width = preferred.x;
        height = preferred.y;
        return true;
    }
    for (const auto& candidate : kFallbackSizes) {
        if (FitsDesktop(candidate[0], candidate[1])) {
            width = candidate[0];
            height = candidate[1];
            return true;
        }
    }
    return false;
}

bool COperatingSystem::HasWindowedSize() {
    float width = 0.0f, height = 0.0f;
    return PickWindowedSize(width, height);
}

bool COperatingSystem::IsForeground() {
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void COperatingSystem::SetWindowMode(bool fullscreen) {
    if (!m_window)
        return;
    Vector size;
    if (!fullscreen && !PickWindowedSize(size.x, size.y)) {
        // No windowed size fits this desktop: fullscreen, and the player keeps it.
        Log().Info("No windowed size fits the desktop; staying fullscreen");
        m_host->OnWindowModeRequest(true, true);
        return;
    }
    if (fullscreen) {
        SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_DisableScreenSaver(); // a game in fullscreen keeps the display awake
    } else {
        SDL_SetWindowFullscreen(m_window, 0);
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        LimitShrinking(size);
        SDL_SetWindowSize(m_window, int(size.x), int(size.y));
        SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_EnableScreenSaver();
    }
    // Draw for what the window is now, not for what was asked: a window manager may refuse
    // fullscreen or still be on its way; the host keeps checking while it settles.
    int width = int(size.x), height = int(size.y);
    DrawableSize(width, height);
    m_host->OnClientResized(Vector(float(width), float(height)));
    RaiseWindow();
}

void COperatingSystem::DropFile(const std::string& path) {
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.file = SDL_strdup(path.c_str());
    event.drop.windowID = m_window ? SDL_GetWindowID(m_window) : 0;
    if (SDL_PushEvent(&event) != 1)
        SDL_free(event.drop.file);
}

bool COperatingSystem::VirtualPad(EVirtualPad action, int index, int value) {
    switch (action) {
    case PAD_ATTACH: return m_pads.AttachVirtual();
    case PAD_BUTTON: m_pads.SetVirtualButton(index, value != 0); return true;
    case PAD_AXIS: m_pads.SetVirtualAxis(index, value); return true;
    case PAD_DETACH: m_pads.DetachVirtual(); return true;
    }
    return false;
}

void COperatingSystem::LimitShrinking(Vector windowed) {
    // Never above the windowed size a small desktop had to take.
    SDL_SetWindowMinimumSize(m_window, std::min(kMinimumWidth, int(windowed.x)),
                             std::min(kMinimumHeight, int(windowed.y)));
}

void COperatingSystem::RaiseWindow() {
    if (!m_window)
        return;
    SDL_RestoreWindow(m_window);
    SDL_ShowWindow(m_window);
    SDL_RaiseWindow(m_window);
}

bool COperatingSystem::SetCursorPicture(const CImage& picture, int hotX, int hotY) {
    if (!m_window || picture.width <= 0 || picture.height <= 0)
        return false;
    // The bytes blue, green, red, alpha are SDL's ARGB8888 on a little-endian machine; SDL
    // copies the pixels into the cursor.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.pixels.data()), picture.width, picture.height, 32, picture.width * 4,
        SDL_PIXELFORMAT_BGRA32);
    SDL_Cursor* cursor = surface ? SDL_CreateColorCursor(surface, hotX, hotY) : nullptr;
    if (surface)
        SDL_FreeSurface(surface);
    if (!cursor) {
        Log().Info(std::string("The window system cannot show the game's cursor: ") + SDL_GetError() +
                   "; the game draws it");
        return false;
    }
    if (m_pictureCursor) {
        if (m_shownCursor == m_pictureCursor) {
            SDL_SetCursor(SDL_GetDefaultCursor());
            m_shownCursor = nullptr;
        }
        SDL_FreeCursor(m_pictureCursor);
    }
    m_pictureCursor = cursor;
    UpdateCursor();
    return true;
}

void COperatingSystem::UpdateCursor() {
    // The game's cursor is the window system's when it has the picture, so moving the mouse
    // draws nothing; without it the game draws its cursor and the system one is hidden.
    const bool custom = m_host->CustomCursorEnabled();
    SDL_Cursor* wanted = custom && m_pictureCursor ? m_pictureCursor : SDL_GetDefaultCursor();
    if (wanted && wanted != m_shownCursor) {
        SDL_SetCursor(wanted);
        m_shownCursor = wanted;
    }
    const int show = custom && !m_pictureCursor ? SDL_DISABLE : SDL_ENABLE;
    if (show != m_cursorShown) {
        SDL_ShowCursor(show);
        m_cursorShown = show;
    }
}

void COperatingSystem::SetActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    m_host->OnActivate(active);
    m_host->OnDrawableChanged();
    if (!active && m_host->IsFullscreen())
        SDL_MinimizeWindow(m_window);
    if (active) {
        // A press already queued with the activation is the click that brought the window
        // back; it and its release are not the game's.
        SDL_Event pending[8];
        const int count = SDL_PeepEvents(pending, 8, SDL_GETEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN);
        for (int i = 0; i < count; ++i)
            m_droppedButtons |= 1u << pending[i].button.button;
    }
}

bool COperatingSystem::PumpMessage() {
    SDL_Event event;
    if (m_window)
        m_pads.PollSticks(*m_host);
    if (!m_window || !SDL_PollEvent(&event))
        return false;
    HandleEvent(event);
    return true;
}

bool COperatingSystem::WaitMessage(int timeoutMs) {
    if (!m_window)
        return IOperatingSystem::WaitMessage(timeoutMs);
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, timeoutMs))
        return false;
    HandleEvent(event);
    return true;
}

bool COperatingSystem::WaitForMessage(int timeoutMs) {
    if (!m_window)
        return IOperatingSystem::WaitForMessage(timeoutMs);
    return SDL_WaitEventTimeout(nullptr, timeoutMs) == 1;
}

void COperatingSystem::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: m_host->OnCloseRequest(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetActive(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: SetActive(false); break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        // Maximising (button or title-bar double click) means fullscreen in this game.
        if (!m_host->IsFullscreen()) {
            SDL_RestoreWindow(m_window);
            m_host->OnWindowModeRequest(true, false);
        }
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MOVED: m_host->OnDrawableChanged(); break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
        m_host->OnDrawableChanged();
        m_host->OnExposed();
        break;
    case SDL_WINDOWEVENT_ENTER: UpdateCursor(); break;
    default: break;
    }
}

void COperatingSystem::HandleKey(const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    const int virtualKey = VirtualKeyFromSdl(key.scancode, key.sym);
    const bool alt = (key.mod & KMOD_ALT) != 0;
    // Left Alt makes system keys; AltGr types characters and stays the game's.
    const bool systemKey = (key.mod & KMOD_LALT) != 0;
    if (event.type == SDL_KEYDOWN) {
        if (alt && (key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER)) {
            if (event.key.repeat)
                return;
            m_host->OnWindowModeRequest(!m_host->IsFullscreen(), true);
            return;
        }
        // The character this press types arrives as the next event; take it now so the game
        // sees it together with the key, as a key message with its translation.
        char16_t typed = 0;
        SDL_Event text;
        if (SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) {
            const std::u16string units = Utf8ToUtf16(text.text.text);
            typed = units.empty() ? 0 : units[0];
        } else if (virtualKey == VK_BACK || virtualKey == VK_RETURN || virtualKey == VK_ESCAPE ||
                   virtualKey == VK_TAB) {
            typed = char16_t(virtualKey); // control characters a key translation yields
        }
        if (systemKey && virtualKey != 0)
            return; // system keys are the window manager's, as on Windows
        m_host->WindowKeyDown(virtualKey, typed);
    } else {
        if (systemKey && virtualKey != 0 && virtualKey != VK_MENU)
            return;
        m_host->WindowKeyUp(virtualKey);
    }
}

void COperatingSystem::HandleEvent(const SDL_Event& event) {
    if (m_pads.Handle(event, *m_host))
        return;
    switch (event.type) {
    case SDL_QUIT: m_host->OnCloseRequest(); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
    case SDL_DISPLAYEVENT: m_host->OnDisplayChanged(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event); break;
    case SDL_TEXTINPUT: {
        // Text without a key press of its own (input methods).
        const std::u16string units = Utf8ToUtf16(event.text.text);
        if (!units.empty())
            m_host->WindowTextTyped(units[0]);
        break;
    }
    case SDL_MOUSEMOTION:
        UpdateCursor();
        m_host->WindowMouseMove(float(event.motion.x), float(event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const unsigned bit = 1u << event.button.button;
        if (m_droppedButtons & bit) {
            if (event.type == SDL_MOUSEBUTTONUP)
                m_droppedButtons &= ~bit;
            break;
        }
        const int button = ButtonOf(event.button.button);
        if (button >= 0)
            m_host->WindowMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL: {
        float steps = event.wheel.preciseY;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            steps = -steps;
        m_host->WindowMouseWheel(steps);
        break;
    }
    case SDL_DROPFILE:
        if (event.drop.file) {
            m_host->WindowFileDropped(event.drop.file);
            SDL_free(event.drop.file);
        }
        break;
    default: break;
    }
}

bool HeadlessRequested() {
    const char* headless = std::getenv("ORX_HEADLESS");
    if (headless && std::string(headless) == "1")
        return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(display && *display) && !(wayland && *wayland);
}

std::unique_ptr<IOperatingSystem> CreateOperatingSystem() {
    if (HeadlessRequested())
        return std::make_unique<CHeadlessOperatingSystem>();
    return std::make_unique<COperatingSystem>();
}

} // namespace ORX
