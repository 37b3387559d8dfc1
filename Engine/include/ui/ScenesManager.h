#pragma once

#include "core/RenderState.h"
#include "core/Types.h"
#include "ui/ScenesHost.h"

#include <functional>
#include <map>
#include <queue>
#include <string>

namespace ORX::vesper::ui {
class CBaseWidget;
class CTextWidget;
} // namespace ORX::vesper::ui

namespace ORX::vesper::managers {

// Owns the root of the widget tree and the current scene, creates scenes by name, forwards
// the application's update, draw and input to the tree, and serves the developer keys.
class CScenesManager {
public:
    using SceneFactory = std::function<ui::CBaseWidget*()>;

    // The process-wide scene manager, created on first use.
    static CScenesManager& Instance();
    // The one the forwarders talk to; null until the game's start-up made it current.
    static CScenesManager* Current();
    static void MakeCurrent(CScenesManager* manager);

    // Services come from the widgets' context; the host answers what only the program knows.
    CScenesManager();
    explicit CScenesManager(IScenesHost& host);
    void SetHost(IScenesHost* host) { m_host = host; }

    virtual ui::CBaseWidget* GetCursor() { return m_cursor; }
    virtual void SetCursor(ui::CBaseWidget* cursor) { m_cursor = cursor; }

    void RegisterScene(const std::string& name, SceneFactory factory) { m_factories[name] = std::move(factory); }
    bool HasScene(const std::string& name) const { return m_factories.count(name) != 0; }
    void CreateOverlay();
    // Unknown names are logged and the current scene stays.
    void StartScene(const std::string& name);
    void SetScene(ui::CBaseWidget* scene);
    ui::CBaseWidget* GetScene() const { return m_scene; }
    ui::CBaseWidget* GetRoot() const { return m_root; }

    void Update(float seconds);
    // Seconds until the tree or this manager next has work that changes something: 0 while
    // anything moves or a deletion or purge is pending, infinity while all is still.
    double NextFrameIn() const;
    void Draw(CRenderState& state);
    void PostDraw();
    void OnKeyUp(int key);
    void RequestPurge();

    // The overlay text (draw calls, polygons, frames per second, memory, update and draw times).
    const std::u16string& DebugText() const { return m_debugString; }
    bool IsDebugTextVisible() const { return m_debugVisible; }
    float FramesPerSecond() const { return m_framesPerSecond; }
    bool IsReloadRequested() const { return m_reloadRequested; }

    ui::CTextWidget* GetDebugText() const { return m_debugText; }

    // Hooks into pieces that live elsewhere: the player's cursor setting (stored by the
    // game's profiles), publishing the scene to scripts, and what a developer reload re-reads.
    std::function<void(bool)> setCustomCursor;
    std::function<void(ui::CBaseWidget*)> onSceneChanged;
    std::function<void()> onReload;

    // The current scene manager's handlers for what the program forwards to it.
    static void ForwardMouseMove(Vector position);
    static void ForwardMouseDown(Vector position, int button);
    static void ForwardMouseUp(Vector position, int button);
    static void ForwardKeyDown(int key);
    static void ForwardKeyUp(int key);
    static void ForwardRenderChange(RenderChangeType type, Vector visibleArea);
    static void ForwardFocusChange(FocusChangeType type);
    static void ForwardPostDraw();

private:
    void RefreshDebugText();
    void ApplyReload();

    bool CustomCursorShown() const { return m_host && m_host->CustomCursorEnabled(); }
    // Whether the window system shows the cursor picture, so moving the mouse draws nothing;
    // hands it the picture first when the picture or the scale changed.
    bool WindowDrawsCursor();

    IScenesHost* m_host = nullptr;
    ui::CBaseWidget* m_root = nullptr;
    ui::CBaseWidget* m_scene = nullptr;
    ui::CBaseWidget* m_cursor = nullptr;
    ui::CTextWidget* m_debugText = nullptr;
    std::string m_cursorPicture;
    float m_cursorPixelsPerUnit = 0.0f;
    bool m_windowDrawsCursor = false;
    std::queue<int> m_purgeRequests;
    float m_framesPerSecond = 0.0f;
    float m_secondAccumulator = 0.0f;
    float m_updateTimeSum = 0.0f;
    float m_updateCount = 0.0f;
    float m_drawTimeSum = 0.0f;
    float m_drawCount = 0.0f;
    float m_averageUpdate = 0.0f;
    float m_averageDraw = 0.0f;
    int m_drawsThisSecond = 0;
    bool m_reloadRequested = false;
    bool m_debugVisible = false;
    std::u16string m_debugString;
    std::map<std::string, SceneFactory> m_factories;
};

} // namespace ORX::vesper::managers
