#include "application/GameApplication.h"

#include "core/Log.h"
#include "application/ProfileStoreHook.h"
#include "application/WindowEvents.h"
#include "core/Utf.h"
#include "core/SineTable.h"
#include "core/StartupTimeline.h"
#include "core/Console.h"
#include "platform/VirtualKeys.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessOperatingSystem.h"
#include "resources/Image.h"
#include "resources/TextureManager.h"
#include "ui/WidgetKinds.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <thread>
#include <utility>

#include <pugixml.hpp>

namespace ORX {

CGameApplication* g_app = nullptr;

void SetCurrentApplication(CGameApplication* app) {
    g_app = app;
    vesper::ui::SetUi(app ? &app->UiServices() : nullptr);
    script::SetAutomationHost(app);
}

namespace {

constexpr double kMaxDelta = 0.04; // longer stalls would make animations jump
constexpr double kMinDrawInterval = 0.016;
constexpr int kMaxDrawsPerSecond = 60;

std::atomic<bool> g_signalQuit{false};

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

} // namespace

CGameApplication::CGameApplication(std::unique_ptr<IOperatingSystem> os)
    : m_textures(std::make_unique<CTextureManager>()), m_time(CreateTimeManager()) {
    SetOperatingSystem(std::move(os));
    m_render.SetResetListener([this](RenderChangeType type) {
        if (OnRenderChange)
            OnRenderChange(type);
    });
    m_render.SetScreenshotWriter(
        [](const std::string& path, const CImage& frame, std::string& error) { return WritePng(path, frame, error); });
    // The stencil quad is sized to the visible area each frame; only its shape is fixed here.
    m_stencilQuad = Mesh::Quad(-0.5f, -0.5f, 0.5f, 0.5f, 0xFF000000);
}

void CGameApplication::SetOperatingSystem(std::unique_ptr<IOperatingSystem> os) {
    m_os = os ? std::move(os) : std::make_unique<CHeadlessOperatingSystem>();
    m_os->SetHost(this);
}

const vesper::ui::CUiContext& CGameApplication::UiServices() {
    vesper::ui::CUiContext& ui = m_uiContext;
    ui.render = &m_render;
    ui.screen = &m_screen;
    ui.designSize = &currentTargetSize;
    ui.input = &m_input;
    ui.files = m_fileSystem.get();
    ui.resources = m_resources.get();
    ui.editions = &m_editions;
    ui.atlases = &m_atlases;
    ui.textures = m_textures.get();
    ui.localization = &m_localization;
    ui.fonts = &m_fonts;
    ui.time = m_time.get();
    ui.sound = &m_sound;
    return ui;
}

ITextureManager& CGameApplication::Textures() { return *m_textures; }

CGameApplication::~CGameApplication() {
    if (g_app == this)
        SetCurrentApplication(nullptr);
}

void CGameApplication::FindResourceRoot() {
    if (!m_screen.resourceRoot.empty())
        return; // chosen by the caller (tests, tools)
    const std::string exeFolder = ExecutableFolder();
    std::string root = exeFolder + "/Resources/";
    CFileSystem probe(root, m_editions);
    if (!probe.IsDirectoryPath(root))
        root = exeFolder + "/../../Resources/";
    m_screen.resourceRoot = root;
}

void CGameApplication::LoadConfig() {
    m_config.Load(*m_resources, m_editions.Resolve(configFile));
    // Tests and developers switch keys (cheats, say) without touching the installed files.
    if (const char* overlay = std::getenv("ORX_CONFIG_OVERLAY"); overlay && *overlay) {
        pugi::xml_document document;
        if (document.load_file(overlay))
            m_config.OverlayDocument(document);
        else
            Log().Error(std::string("ORX_CONFIG_OVERLAY: cannot read ") + overlay);
    }
    m_cheats = m_config.Bool("cheats");
    m_render.SetDebugBatchLimit(m_cheats, m_drawBatchLimit);
}

bool CGameApplication::Init() {
    FillSineTable();
    FindResourceRoot();
    m_fileSystem = std::make_unique<CFileSystem>(m_screen.resourceRoot, m_editions);
    m_resources = std::make_unique<CResourcesManager>(*m_fileSystem);
    m_textures->RegisterKinds(*m_resources);

    m_editions.Load(*m_resources, editionFile, editionsFolder);
    m_fileSystem->Init();
    LoadConfig();
    if (m_config.Bool("use_log"))
        Log().Open("log.html");
    m_localization.Load(*m_resources, *m_fileSystem, stringsFile, m_screen.locale, m_config.String("locale"));
    UiServices(); // the file system and the resources are new
    MarkStartup("configured");
    return true;
}

bool CGameApplication::Run() {
    currentTargetSize = windowedSize;
    m_screen.Fit(windowedSize, baseSize);
    currentTargetSize = baseSize;
    m_os->CreateMainWindow();
    // The window may not have the size asked for (a small desktop, a window manager's say).
    if (int width = 0, height = 0; m_os->DrawableSize(width, height) && width > 0 && height > 0)
        m_screen.Fit(Vector(float(width), float(height)), baseSize);
    MarkStartup("window");
    m_time->Init();
    UiServices(); // a time source set before Run
    std::srand(static_cast<unsigned>(static_cast<std::uint64_t>(m_time->GetTime()) & 0xFFFFFFFFu));
    m_render.Init(m_os->CreateRenderDevice());
    // The window shows the clear colour at once instead of whatever was under it while the
    // engine loads; the first scene's first picture follows.
    m_render.BeginFrame();
    m_render.EndFrame();
    MarkStartup("first frame");
    ReadScreenshotRequest();
    LoadEngine();
    RunLoop();
    m_sound.Shutdown();
    return true;
}

void CGameApplication::LoadEngine() {
    m_textures->Init();
    m_fonts.LoadFonts(*m_resources, fontsFile);
    m_atlases.LoadAtlases(*m_fileSystem, *m_resources, atlasesFolder);
    m_sound.SetResources(m_resources.get());
    m_sound.SetFocusProvider([this] { return !m_inBackground.load(); });
    m_sound.Init();
    vesper::ui::SetUiSoundPlayer([this](const std::string& name) { m_sound.Play(name); });
    if (m_profiles)
        m_profiles->LoadAll(m_config.String("company_name"), m_config.String("product_name"),
                            m_config.String("publisher_name"));
    MarkStartup("engine loaded");
    Log().Success("Complete loading engine!");
    Log().Info("Starting load game code!");
    if (OnInit)
        OnInit();
    MarkStartup("game started");
}

void CGameApplication::RunLoop() {
    const double start = m_time->GetTime();
    while (!m_quit)
        RunIteration();
    ConsoleNotice("Stopped");
    // For performance reports: how many frames the run drew and over how long.
    if (const char* report = std::getenv("ORX_FRAME_REPORT"); report && std::string(report) == "1") {
        const double seconds = (m_time->GetTime() - start) / 1000.0;
        ConsoleNotice("Frames drawn: " + std::to_string(m_framesDrawn) + " in " + std::to_string(seconds) + " s (" +
                      std::to_string(seconds > 0 ? m_framesDrawn / seconds : 0.0) + " per second), " +
                      std::to_string(m_render.PresentedFrames()) + " presented, " +
                      std::to_string(m_render.SkippedFrames()) + " unchanged and skipped");
    }
}

void CGameApplication::RequestQuitFromSignal() { g_signalQuit.store(true); }

void CGameApplication::RunIteration() {
    if (g_signalQuit.load())
        Quit();
    if (m_instance) {
        const CSingleInstance::SRequests requests = m_instance->PollRequests();
        if (requests.raise)
            m_os->RaiseWindow();
        // Files another start was given come in as files dropped on the window.
        for (const std::string& file : requests.files)
            m_os->DropFile(file);
    }
    if (m_settleChecks > 0) {
        --m_settleChecks;
        OnDrawableChanged();
    }
    // Nothing waiting: sleep until an event comes or the next frame is due, rather than spin.
    if (!m_os->PumpMessage() && !m_inactive) {
        if (const double sleep = SecondsToSleep(); sleep > 0.0) {
            // The game time slept goes to the next update in full; an event that ends the
            // sleep is handled only after it, so what the event starts begins from now.
            m_os->WaitForMessage(int(std::ceil(sleep * 1000.0)));
            m_catchUp = true;
        } else {
            m_os->WaitMessage(MillisecondsToNextFrame());
        }
    }
    if (m_quit)
        return;
    if (m_inactive) {
        SleepMs(100);
        return;
    }
    Update();
    Draw();
    m_clickGuard = false;
}

int CGameApplication::MillisecondsToNextFrame() {
    const double gathered = m_drawAccumulator + m_time->GetElapsed() * 0.001;
    const double remaining = (kMinDrawInterval - gathered) * 1000.0;
    // Waking a little late costs a millisecond; waking early would cost a whole frame.
    return remaining <= 1e-6 ? 0 : int(std::ceil(remaining - 1e-6));
}

double CGameApplication::SecondsToSleep() {
    // A screenshot waits for its frame number.
    if (!m_time->FollowsWallClock() || !m_pictureSettled || !OnNextFrameDue || m_screenshotFrame >= 0)
        return 0.0;
    // A stream that runs out wakes the loop, so a playlist's next track follows without a gap.
    const double due = std::min({OnNextFrameDue(), kLongestSleep, m_sound.SecondsToNextStreamEnd()});
    if (!(due > kMinDrawInterval))
        return 0.0;
    return std::max(0.0, due - m_time->GetElapsed() * 0.001);
}

void CGameApplication::Update() {
    double dt = m_time->GetDelta();
    // After a sleep nothing was moving, so nothing jumps; timers get the time that passed.
    const bool catchUp = std::exchange(m_catchUp, false);
    if (dt > kMaxDelta && !catchUp)
        dt = kMaxDelta;
    m_pictureSettled = false; // until a frame after this update shows nothing new
    m_frameDelta = dt;

    m_drawAccumulator += dt;
    if (m_drawAccumulator < kMinDrawInterval) {
        m_drawFlag = 0.0f;
    } else {
        m_drawFlag = 1.0f;
        m_drawAccumulator = 0.0;
    }

    // The fast-forward affects game time only; the draw pacing above has already used dt.
    if (m_cheats && m_input.IsKeyDown(VK_OEM_PLUS)) // with cheats, time runs ten times faster
        m_frameDelta *= 10.0;

    m_secondAccumulator += float(m_frameDelta);
    if (m_secondAccumulator >= 1.0f) {
        m_secondAccumulator = 0.0f;
        m_drawsThisSecond = 1;
    }
    m_totalTime += m_frameDelta;
    m_sound.Update();
    if (OnUpdate)
        OnUpdate();
    // Progress made during the frame is written once here rather than at every step.
    if (m_profiles)
        m_profiles->SaveIfChanged();
}

void CGameApplication::Draw() {
    if (m_drawFlag == 0.0f || m_drawsThisSecond > kMaxDrawsPerSecond)
        return;
    ++m_drawsThisSecond;

    CheckScreenshotRequest();
    m_render.BeginFrame();
    // Only the visible part of the design space is drawn; letterbox rows stay black.
    // The mask in a fixed state: what the last frame left would make equal frames differ.
    m_render.SetBlendMode(BLEND_NORMAL);
    m_render.SetTextureWrap(false);
    m_render.BeginStencilMask();
    const float halfWidth = m_screen.visibleArea.x / 2.0f, halfHeight = m_screen.visibleArea.y / 2.0f;
    m_stencilQuad.vertices[0].x = m_stencilQuad.vertices[2].x = -halfWidth;
    m_stencilQuad.vertices[1].x = m_stencilQuad.vertices[3].x = halfWidth;
    m_stencilQuad.vertices[0].y = m_stencilQuad.vertices[1].y = -halfHeight;
    m_stencilQuad.vertices[2].y = m_stencilQuad.vertices[3].y = halfHeight;
    m_render.DrawMesh(m_textures->Builtin(), m_stencilQuad);
    m_render.BeginStencilTest();
    if (OnDraw) {
        m_renderState.Reset();
        m_renderState.PushIdentity();
        OnDraw(m_renderState);
    }
    m_render.EndStencil();
    const int presented = m_render.PresentedFrames();
    m_render.EndFrame();
    // A frame that changed the picture may be followed by one that changes it again.
    m_pictureSettled = m_render.PresentedFrames() == presented;
    if (m_framesDrawn == 0)
        MarkStartup("first scene frame");
    ++m_framesDrawn;
    if (m_render.TakeScreenshotDone() && m_screenshotExit)
        Quit();
    if (OnPostDraw)
        OnPostDraw();
}

void CGameApplication::ReadScreenshotRequest() {
    const char* path = std::getenv("ORX_SCREENSHOT");
    if (!path || !*path)
        return;
    m_screenshotPath = path;
    const char* frame = std::getenv("ORX_SCREENSHOT_FRAME");
    m_screenshotFrame = frame && *frame ? std::max(0, std::atoi(frame)) : 30;
    const char* exitAfter = std::getenv("ORX_SCREENSHOT_EXIT");
    m_screenshotExit = exitAfter && std::string(exitAfter) == "1";
}

void CGameApplication::CheckScreenshotRequest() {
    if (m_screenshotFrame >= 0 && m_framesDrawn == m_screenshotFrame) {
        m_render.RequestScreenshot(m_screenshotPath);
        m_screenshotFrame = -1;
    }
}

void CGameApplication::Quit() {
    if (m_quit)
        return;
    m_quit = true;
    if (m_profiles)
        m_profiles->SaveAll();
    if (m_config.Bool("survey"))
        OpenSurveyLink();
}

void CGameApplication::OpenSurveyLink() {
    auto file = m_resources->GetXML("../link.xml");
    if (!file)
        return;
    std::string link = file->Document().first_child().attribute("link").as_string();
    if (!link.empty())
        OpenLink(link);
}

void CGameApplication::SetFullscreen(bool on) {
    m_fullscreen = on;
    currentTargetSize = on ? fullscreenSize : windowedSize;
    m_os->SetWindowMode(on);
}

void CGameApplication::SetActive(bool active) {
    m_inBackground.store(!active);
    m_sound.FocusChanged();
    if (active) {
        m_clickGuard = true; // the click that brings the window back must not reach the game
        m_inactive = false;
        m_render.Invalidate(); // the window may have been covered meanwhile
        m_time->GetDelta(); // the time spent away never reaches the game
        if (OnFocusChange)
            OnFocusChange(FOCUS_GAINED);
    } else {
        m_inactive = true;
        if (OnFocusChange)
            OnFocusChange(FOCUS_LOST);
    }
}

void CGameApplication::SetDrawBatchLimit(int limit) {
    m_drawBatchLimit = limit;
    m_render.SetDebugBatchLimit(m_cheats, limit);
}

std::u16string CGameApplication::WindowTitle() {
    if (!m_windowTitle.empty())
        return m_windowTitle;
    const bool ce = m_config.Bool("ce");
    const char* key = ce ? "common_window_title" : "common_window_title_se";
    if (m_localization.HasText(key) && !m_localization.GetText(key).empty())
        return m_localization.GetText(key);
    // Until the texts are there, the product name the configuration gives.
    return Utf8ToUtf16(WindowClassName());
}

std::string CGameApplication::WindowClassName() const {
    const std::string product = m_config.String("product_name");
    return product.empty() ? "orxgame" : product;
}

void CGameApplication::ApplyDrawableSize(Vector size) {
    m_screen.Fit(size, baseSize);
    currentTargetSize = baseSize; // the fit maps onto the base design size
    // The one call that tells the renderer the drawable changed; its reset notifies the scenes,
    // which lay themselves out for the new visible area.
    m_render.ResetDevice();
    m_render.Invalidate();
}

void CGameApplication::OnClientResized(Vector size) {
    ApplyDrawableSize(size);
    // A window manager carries a mode switch out after the request returned; look again for
    // the next frames until the window has settled.
    m_settleChecks = kSettleChecks;
}

void CGameApplication::OnDrawableChanged() {
    // An OpenGL context is not lost the way a Direct3D device is; the one thing that can go
    // stale is the back-buffer size when the window manager or the player resized the window.
    int width = 0, height = 0;
    if (!m_os->DrawableSize(width, height))
        return;
    const Vector current = m_screen.windowSize;
    if (width > 0 && height > 0 && (width != int(current.x) || height != int(current.y)))
        ApplyDrawableSize(Vector(float(width), float(height)));
}

void CGameApplication::OnDisplayChanged() {
    m_render.ResetDevice();
    SetFullscreen(m_fullscreen);
}

void CGameApplication::OnWindowModeRequest(bool fullscreen, bool remember) {
    SetFullscreen(fullscreen);
    if (remember && StoreFullscreenSetting)
        StoreFullscreenSetting(fullscreen);
}

void CGameApplication::WindowKeyDown(int virtualKey, char16_t typed) {
    WindowEvents::KeyDown(*this, virtualKey, typed);
}
void CGameApplication::WindowKeyUp(int virtualKey) { WindowEvents::KeyUp(*this, virtualKey); }
void CGameApplication::WindowPadKeyDown(int virtualKey, char16_t typed) {
    WindowEvents::PadKeyDown(*this, virtualKey, typed);
}
void CGameApplication::WindowMouseMove(float x, float y) { WindowEvents::MouseMove(*this, x, y); }
void CGameApplication::WindowMouseButton(int button, bool down) { WindowEvents::MouseButton(*this, button, down); }
void CGameApplication::WindowMouseWheel(float steps) { WindowEvents::MouseWheel(*this, steps); }

void CGameApplication::ToggleDeveloperWindowSize() {
    windowedSize = Vector(windowedSize.x == 1024.0f ? 1366.0f : 1024.0f, 768.0f);
    SetFullscreen(false);
}

void CGameApplication::InjectMouseMove(Vector position) {
    m_input.MovePointer(position);
    if (OnMouseMove)
        OnMouseMove();
}

void CGameApplication::InjectMouseButton(int button, bool down) { WindowEvents::MouseButton(*this, button, down); }

void CGameApplication::InjectTypedKey(int virtualKey, char16_t typed) {
    WindowEvents::KeyDown(*this, virtualKey, typed);
    WindowEvents::KeyUp(*this, virtualKey);
}

void CGameApplication::InjectKey(int virtualKey, bool down) {
    if (down)
        WindowEvents::KeyDown(*this, virtualKey, 0);
    else
        WindowEvents::KeyUp(*this, virtualKey);
}

} // namespace ORX
