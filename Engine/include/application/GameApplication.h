#pragma once

#include "resources/Config.h"
#include "platform/InputState.h"
#include "core/RenderState.h"
#include "platform/Screen.h"
#include "core/TimeManager.h"
#include "core/ProcessMutex.h"
#include "core/Types.h"
#include "platform/OperatingSystem.h"
#include "platform/WindowHost.h"
#include "platform/Mesh.h"
#include "platform/Render.h"
#include "resources/AtlasRegistry.h"
#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "resources/FontManager.h"
#include "resources/Localization.h"
#include "resources/ResourcesManager.h"
#include "script/AutomationHost.h"
#include "sound/SoundManager.h"
#include "ui/ScenesHost.h"
#include "ui/UiContext.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace ORX {

class IProfileStore;
class CSingleInstance;
class ITextureManager;
class CTextureManager;

// Owns every engine service, runs start-up, pumps window events, paces update and draw,
// and shuts down. The game attaches only through the callback slots. The lower floors see it
// only as the host of the window, the scenes and the automation, and through the widgets'
// service context.
class CGameApplication final : public IWindowHost,
                               public vesper::managers::IScenesHost,
                               public script::IAutomationHost {
public:
    // The operating-system layer is chosen by the caller; null means headless.
    explicit CGameApplication(std::unique_ptr<IOperatingSystem> os = nullptr);
    ~CGameApplication() override;
    CGameApplication(const CGameApplication&) = delete;
    CGameApplication& operator=(const CGameApplication&) = delete;

    bool Init();
    bool Run();
    void LoadEngine();
    void RunLoop();
    // One pass of the main loop: at most one window event, then update and draw.
    void RunIteration();
    // How long the loop may wait for an event before the next frame is due (0: due now).
    int MillisecondsToNextFrame();
    // How long the loop may sleep until input comes, because nothing moves: 0 while anything
    // does (then frames follow the usual pacing), else up to kLongestSleep seconds.
    double SecondsToSleep();
    // The longest sleep: streams keep seconds of sound queued, and a quit signal or a second
    // start's raise request is noticed within it.
    static constexpr double kLongestSleep = 0.5;
    void Update();
    void Draw();
    void Quit() override;
    // Async-signal-safe: the loop quits properly at its next pass.
    static void RequestQuitFromSignal();
    void SetFullscreen(bool on);
    // Window activation as the window layer reports it; the inactive app neither updates nor draws.
    void SetActive(bool active);
    // Inactive while the window is moved or resized, without a focus notification.
    void SetInactive(bool inactive) { m_inactive = inactive; }

    int GetDrawBatchLimit() const { return m_drawBatchLimit; }
    void SetDrawBatchLimit(int limit);

    // Callback slots. Setting one replaces what it held; an empty slot is skipped.
    std::function<void()> OnInit;
    std::function<void()> OnUpdate;
    std::function<void(CRenderState&)> OnDraw;
    std::function<void()> OnPostDraw;
    std::function<void(int)> OnKeyDown;
    std::function<void(int)> OnKeyUp;
    std::function<void()> OnMouseMove;
    std::function<void(int)> OnMouseDown;
    std::function<void(int)> OnMouseUp;
    std::function<void(int)> OnMouseWheel;
    std::function<void(const std::string&)> OnFileDropped; // a file dropped on the window
    std::function<void(RenderChangeType)> OnRenderChange;
    std::function<void(FocusChangeType)> OnFocusChange;
    // Seconds until the game next changes by itself (0: every frame; infinity: never). While
    // it is empty every frame is made.
    std::function<double()> OnNextFrameDue;

    // Hooks into the game layer, which owns the player profiles. Empty hooks are skipped.
    // Stores the fullscreen flag in the current player's settings (the window layer changed it).
    std::function<void(bool)> StoreFullscreenSetting;
    // Whether the current player draws the game's own cursor instead of the system one.
    std::function<bool()> CustomCursorSetting;

    // File names the engine starts from.
    std::string fontsFile = "xml/fonts.xml";
    std::string stringsFile = "xml/strings.xml";
    std::string configFile = "xml/config.xml";
    std::string atlasesFolder = "atlases";
    std::string editionFile = "edition.xml";
    std::string editionsFolder = "xml/editions";

    Vector fullscreenSize{1024.0f, 768.0f};
    Vector windowedSize{1024.0f, 768.0f};
    Vector baseSize{1024.0f, 768.0f};
    Vector currentTargetSize{1024.0f, 768.0f};

    // Services.
    CConfig& Config() { return m_config; }
    IFileSystem& Files() { return *m_fileSystem; }
    CResourcesManager& Resources() { return *m_resources; }
    CSoundManager& Sound() { return m_sound; }
    const CEditionsMap& Editions() const { return m_editions; }
    CScreen& Screen() { return m_screen; }
    CInputState& Input() { return m_input; }
    CRender& Render() { return m_render; }
    ITimeManager& Time() { return *m_time; }
    IOperatingSystem& OS() { return *m_os; }
    ITextureManager& Textures();
    CTextureManager& TextureManager() { return *m_textures; }
    const CAtlasRegistry& Atlases() const { return m_atlases; }
    CFontManager& Fonts() { return m_fonts; }
    CLocalization& Localization() { return m_localization; }

    // Replaces the window layer before Run (the entry picks SDL or headless).
    void SetOperatingSystem(std::unique_ptr<IOperatingSystem> os);

    // The widgets' context keeps the clock too: it must not be left with the one just freed.
    void SetTimeManager(std::unique_ptr<ITimeManager> time) {
        m_time = std::move(time);
        m_uiContext.time = m_time.get();
    }
    void SetProfileStore(IProfileStore* store) { m_profiles = store; }
    void SetSingleInstance(CSingleInstance* instance) { m_instance = instance; }
    // Re-reads the configuration (start-up and the developer reload key).
    void LoadConfig();

    bool IsFullscreen() const override { return m_fullscreen; }
    bool IsQuitRequested() const { return m_quit; }
    bool IsInactive() const { return m_inactive; }
    bool IsCheats() const { return m_cheats; }
    bool ClickGuard() const { return m_clickGuard; }
    double FrameDelta() const override { return m_frameDelta; }
    double TotalTime() const { return m_totalTime; }
    int DrawsThisSecond() const { return m_drawsThisSecond; }
    bool DrawFlag() const { return m_drawFlag != 0.0f; }

    // The services widgets use, kept up to date with the application's own.
    const vesper::ui::CUiContext& UiServices();

    // IWindowHost
    std::u16string WindowTitle() override;
    // The game's own title, shown from the window's first frame (else the configured one).
    void SetWindowTitle(std::u16string title) { m_windowTitle = std::move(title); }
    std::string WindowClassName() const override;
    Vector ClientSize() const override { return m_screen.windowSize; }
    Vector PreferredWindowedSize() const override { return windowedSize; }
    bool CustomCursorEnabled() const override { return CustomCursorSetting && CustomCursorSetting(); }
    bool ShowCursorPicture(const CImage& picture, int hotX, int hotY) override {
        return m_os->SetCursorPicture(picture, hotX, hotY);
    }
    void OnClientResized(Vector size) override;
    void OnDrawableChanged() override;
    void OnDisplayChanged() override;
    void OnExposed() override { m_render.Invalidate(); }
    void OnWindowModeRequest(bool fullscreen, bool remember) override;
    void OnActivate(bool active) override { SetActive(active); }
    void OnCloseRequest() override { Quit(); }
    void WindowKeyDown(int virtualKey, char16_t typed) override;
    void WindowKeyUp(int virtualKey) override;
    void WindowPadKeyDown(int virtualKey, char16_t typed) override;
    // Text without a key press of its own (an input method, a remapped key) is typed as a
    // press of key 0, so a field takes it as it takes any other character.
    void WindowTextTyped(char16_t unit) override {
        WindowKeyDown(0, unit);
        WindowKeyUp(0);
    }
    void WindowMouseMove(float x, float y) override;
    void WindowMouseButton(int button, bool down) override;
    void WindowMouseWheel(float steps) override;
    void WindowFileDropped(const std::string& path) override {
        if (OnFileDropped)
            OnFileDropped(path);
    }

    // IScenesHost
    bool DeveloperKeysEnabled() const override { return m_cheats; }
    void ReloadConfiguration() override { LoadConfig(); }
    void ToggleDeveloperWindowSize() override;

    // IAutomationHost
    void InjectMouseMove(Vector position) override;
    void InjectMouseButton(int button, bool down) override;
    void InjectKey(int virtualKey, bool down) override;
    void InjectFileDrop(const std::string& path) override { OS().DropFile(path); }
    bool InjectPad(int action, int index, int value) override {
        return OS().VirtualPad(IOperatingSystem::EVirtualPad(action), index, value);
    }
    void InjectTypedKey(int virtualKey, char16_t typed) override;

private:
    void FindResourceRoot();
    // Fits the design space to a drawable of this pixel size and resets drawing for it.
    void ApplyDrawableSize(Vector size);
    void OpenSurveyLink();
    void ReadScreenshotRequest();
    void CheckScreenshotRequest();

    // Loop passes after a mode switch that still look whether the window got another size.
    static constexpr int kSettleChecks = 120;
    int m_settleChecks = 0;
    bool m_fullscreen = false;
    bool m_quit = false;
    bool m_inactive = false;
    bool m_clickGuard = false;
    bool m_cheats = false;
    double m_frameDelta = 0.0;
    double m_totalTime = 0.0;

    CConfig m_config;
    CEditionsMap m_editions;
    CScreen m_screen;
    CInputState m_input;
    CRenderState m_renderState;
    CRender m_render{&m_screen};
    vesper::ui::CUiContext m_uiContext;
    std::unique_ptr<IOperatingSystem> m_os;
    std::unique_ptr<CTextureManager> m_textures;
    CAtlasRegistry m_atlases;
    CFontManager m_fonts;
    CLocalization m_localization;
    Mesh m_stencilQuad;
    std::unique_ptr<ITimeManager> m_time;
    std::unique_ptr<CFileSystem> m_fileSystem;
    std::unique_ptr<CResourcesManager> m_resources;
    CSoundManager m_sound;                   // after the resources: it is torn down first
    std::atomic<bool> m_inBackground{false}; // read by the sound manager's focus thread
    IProfileStore* m_profiles = nullptr;
    CSingleInstance* m_instance = nullptr;
    std::u16string m_windowTitle;

    double m_drawAccumulator = 0.0;
    float m_drawFlag = 0.0f;
    int m_drawBatchLimit = -1;
    int m_drawsThisSecond = 0;
    float m_secondAccumulator = 0.0f;

    // A screenshot asked for by the environment (tests, bug reports): ORX_SCREENSHOT names the
    // file, ORX_SCREENSHOT_FRAME the frame to take, ORX_SCREENSHOT_EXIT=1 quits afterwards.
    int m_framesDrawn = 0;
    // The last update was followed by a frame that showed nothing new.
    bool m_pictureSettled = false;
    // The next update follows a sleep of the loop: it brings game time up to the clock.
    bool m_catchUp = false;
    int m_screenshotFrame = -1;
    std::string m_screenshotPath;
    bool m_screenshotExit = false;
};

// The one application of the process, for the game above the engine.
extern CGameApplication* g_app;
// Makes the application the running one (null for none): g_app, the widgets' services and
// the automation host all follow it.
void SetCurrentApplication(CGameApplication* app);

} // namespace ORX
