#include "application/GameApplication.h"

#include "application/Log.h"
#include "application/ProfileStoreHook.h"
#include "application/SineTable.h"
#include "platform/Console.h"
#include "platform/VirtualKeys.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessOperatingSystem.h"
#include "resources/TextureManager.h"
#include "ui/WidgetKinds.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <thread>

namespace ORX {

CGameApplication* g_app = nullptr;

std::mutex& ProcessMutex() {
    static std::mutex mutex;
    return mutex;
}

namespace {

constexpr double kMaxDelta = 0.04;        // longer stalls would make animations jump
constexpr double kMinDrawInterval = 0.016;
constexpr int kMaxDrawsPerSecond = 60;

std::atomic<bool> g_signalQuit{false};

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

} // namespace

CGameApplication::CGameApplication(std::unique_ptr<IOperatingSystem> os)
    : m_textures(std::make_unique<CTextureManager>()), m_time(std::make_unique<CTimeManager>()) {
    SetOperatingSystem(std::move(os));
    // The stencil quad is sized to the visible area each frame; only its shape is fixed here.
    m_stencilQuad = Mesh::Quad(-0.5f, -0.5f, 0.5f, 0.5f, 0xFF000000);
}

void CGameApplication::SetOperatingSystem(std::unique_ptr<IOperatingSystem> os) {
    m_os = os ? std::move(os) : std::make_unique<CHeadlessOperatingSystem>();
    m_os->SetApplication(this);
}

ITextureManager& CGameApplication::Textures() { return *m_textures; }

CGameApplication::~CGameApplication() {
    if (g_app == this)
        g_app = nullptr;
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
    m_cheats = m_config.Bool("cheats");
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
    return true;
}

bool CGameApplication::Run() {
    currentTargetSize = windowedSize;
    m_screen.Fit(windowedSize, baseSize);
    currentTargetSize = baseSize;
    m_os->CreateMainWindow();
    m_time->Init();
    std::srand(static_cast<unsigned>(static_cast<std::uint64_t>(m_time->GetTime()) & 0xFFFFFFFFu));
    m_render.Init(m_os->CreateRenderDevice());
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
    Log().Success("Complete loading engine!");
    Log().Info("Starting load game code!");
    if (OnInit)
        OnInit();
}

void CGameApplication::RunLoop() {
    const double start = m_time->GetTime();
    while (!m_quit)
        RunIteration();
    ConsoleNotice("Stopped");
    // For performance reports: how many frames the run drew and over how long.
    if (const char* report = std::getenv("ORX_FRAME_REPORT"); report && std::string(report) == "1") {
        const double seconds = (m_time->GetTime() - start) / 1000.0;
        ConsoleNotice("Frames drawn: " + std::to_string(m_framesDrawn) + " in " + std::to_string(seconds) +
                      " s (" + std::to_string(seconds > 0 ? m_framesDrawn / seconds : 0.0) + " per second)");
    }
}

void CGameApplication::RequestQuitFromSignal() { g_signalQuit.store(true); }

void CGameApplication::RunIteration() {
    if (g_signalQuit.load())
        Quit();
    if (m_instance && m_instance->PollRaiseRequest())
        m_os->RaiseWindow();
    if (!m_os->PumpMessage())
        SleepMs(1);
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

void CGameApplication::Update() {
    double dt = m_time->GetDelta();
    if (dt > kMaxDelta)
        dt = kMaxDelta;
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
}

void CGameApplication::Draw() {
    if (m_drawFlag == 0.0f || m_drawsThisSecond > kMaxDrawsPerSecond)
        return;
    ++m_drawsThisSecond;

    CheckScreenshotRequest();
    m_render.BeginFrame();
    // Only the visible part of the design space is drawn; letterbox rows stay black.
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
    m_render.EndFrame();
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
    if (active) {
        m_clickGuard = true; // the click that brings the window back must not reach the game
        m_inactive = false;
        m_time->GetDelta();  // the time spent away never reaches the game
        if (OnFocusChange)
            OnFocusChange(FOCUS_GAINED);
    } else {
        m_inactive = true;
        if (OnFocusChange)
            OnFocusChange(FOCUS_LOST);
    }
}

} // namespace ORX
