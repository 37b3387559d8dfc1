#include "application/GameApplication.h"

#include "application/Log.h"
#include "application/ProfileStoreHook.h"
#include "application/SineTable.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessOperatingSystem.h"

#include <atomic>
#include <chrono>
#include <cstdint>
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
constexpr int kVirtualKeyOemPlus = 187;   // held with cheats on: time runs ten times faster

std::atomic<bool> g_signalQuit{false};

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

} // namespace

CGameApplication::CGameApplication(std::unique_ptr<IOperatingSystem> os)
    : m_os(os ? std::move(os) : std::make_unique<CHeadlessOperatingSystem>()),
      m_time(std::make_unique<CTimeManager>()) {}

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

    m_editions.Load(*m_resources, editionFile, editionsFolder);
    m_fileSystem->Init();
    LoadConfig();
    if (m_config.Bool("use_log"))
        Log().Open("log.html");
    return true;
}

bool CGameApplication::Run() {
    currentTargetSize = windowedSize;
    m_screen.Fit(windowedSize, baseSize);
    currentTargetSize = baseSize;
    m_os->CreateMainWindow();
    m_time->Init();
    std::srand(static_cast<unsigned>(static_cast<std::uint64_t>(m_time->GetTime()) & 0xFFFFFFFFu));
    LoadEngine();
    RunLoop();
    return true;
}

void CGameApplication::LoadEngine() {
    if (m_profiles)
        m_profiles->LoadAll(m_config.String("company_name"), m_config.String("product_name"),
                            m_config.String("publisher_name"));
    Log().Success("Complete loading engine!");
    Log().Info("Starting load game code!");
    if (OnInit)
        OnInit();
}

void CGameApplication::RunLoop() {
    while (!m_quit)
        RunIteration();
    ConsoleNotice("Stopped");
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
    if (m_cheats && m_input.IsKeyDown(kVirtualKeyOemPlus))
        m_frameDelta *= 10.0;

    m_secondAccumulator += float(m_frameDelta);
    if (m_secondAccumulator >= 1.0f) {
        m_secondAccumulator = 0.0f;
        m_drawsThisSecond = 1;
    }
    m_totalTime += m_frameDelta;
    if (OnUpdate)
        OnUpdate();
}

void CGameApplication::Draw() {
    if (m_drawFlag == 0.0f || m_drawsThisSecond > kMaxDrawsPerSecond)
        return;
    ++m_drawsThisSecond;

    m_render.BeginFrame();
    m_render.SetStencilMode(STENCIL_WRITE);
    m_render.DrawStencilQuad(m_screen.visibleArea);
    m_render.SetStencilMode(STENCIL_TEST);
    if (OnDraw) {
        m_renderState.Reset();
        m_renderState.PushIdentity();
        OnDraw(m_renderState);
    }
    m_render.SetStencilMode(STENCIL_OFF);
    m_render.EndFrame();
    if (OnPostDraw)
        OnPostDraw();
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
