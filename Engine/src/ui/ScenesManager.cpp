#include "ui/ScenesManager.h"

#include "ui/UiContext.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "core/Console.h"
#include "core/ProcessMutex.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"
#include "ui/FocusNavigator.h"
#include "ui/BaseWidget.h"
#include "ui/CursorWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetCollector.h"
#include "core/Image.h"
#include "ui/WidgetFactory.h"

#include <sstream>

namespace ORX::vesper::managers {
using ui::Ui;
namespace {

constexpr const char* kDebugFormat = "Draw Calls: %s\nPoly Count: %s\nFPS: %s\nMemory: %smb\nUpdate: %s\nDraw: %s";

CScenesManager* g_current = nullptr;

template <typename T>
std::string Format(T value) {
    std::ostringstream out;
    out << value; // six significant digits, like a default stream
    return out.str();
}

} // namespace

CScenesManager& CScenesManager::Instance() {
    static CScenesManager manager;
    return manager;
}

CScenesManager* CScenesManager::Current() { return g_current; }

void CScenesManager::MakeCurrent(CScenesManager* manager) { g_current = manager; }

CScenesManager::CScenesManager() {
    auto* cursor = ui::CreateWidgetOf<ui::CCursorWidget>();
    cursor->SetPosition(Vector());
    m_cursor = cursor;
}

CScenesManager::CScenesManager(IScenesHost& host) : CScenesManager() { m_host = &host; }

void CScenesManager::CreateOverlay() {
    if (m_root)
        return;
    m_root = ui::CreateWidgetOf<ui::CBaseWidget>();
    m_root->SetSize(Ui()->Screen().visibleArea.x, Ui()->Screen().visibleArea.y);
    m_root->SetPosition(Vector());
    m_root->SetDrawable(true);
    m_root->SetUpdatable(true);
    m_root->SetCatchTouch(true);
    m_root->SetName("root");

    m_debugText = ui::CreateWidgetOf<ui::CTextWidget>();
    m_debugText->SetFontAndText(Ui()->Fonts().FirstFontName(), Utf8ToUtf16(kDebugFormat));
    m_debugText->SetVisible(false);
    m_debugText->SetHotSpot(ui::HS_ML);
    m_debugText->SetPosition(Vector());
    m_debugText->SetScaleOne(0.75f);
    m_root->AddChild(m_debugText);
}

void CScenesManager::StartScene(const std::string& name) {
    auto found = m_factories.find(name);
    if (found == m_factories.end()) {
        Log().Error("No scene is registered under the name \"" + name + "\"; the current scene stays.");
        return;
    }
    if (ui::CBaseWidget* scene = found->second())
        SetScene(scene);
}

void CScenesManager::SetScene(ui::CBaseWidget* scene) {
    if (scene && scene == m_scene)
        return;
    if (m_scene) {
        m_root->RemoveChild(m_scene);
        m_scene->SetEventHandler(nullptr); // an old scene must not call into game code any more
        m_scene->Destroy();
    }
    m_scene = scene;
    if (!scene)
        return;
    scene->SetDrawable(true);
    scene->SetUpdatable(true);
    scene->SetCatchTouch(true);
    m_root->AddChild(scene);
    if (onSceneChanged)
        onSceneChanged(scene);
    if (m_debugText)
        m_debugText->BringToFront(); // the overlay stays above the newest scene
}

void CScenesManager::Update(float seconds) {
    const double t0 = Ui()->Time().GetTime();
    if (m_root)
        m_root->Update(seconds);
    m_secondAccumulator += seconds;
    m_updateCount += 1.0f;
    if (m_secondAccumulator >= 1.0f) {
        m_framesPerSecond = float(m_drawsThisSecond);
        m_averageUpdate = m_updateTimeSum / m_updateCount;
        m_averageDraw = m_drawCount > 0.0f ? m_drawTimeSum / m_drawCount : 0.0f;
        m_secondAccumulator = 0.0f;
        m_drawsThisSecond = 0;
        m_updateCount = 0.0f;
        m_updateTimeSum = 0.0f;
        m_drawTimeSum = 0.0f;
        m_drawCount = 0.0f;
        if (m_debugVisible)
            RefreshDebugText();
    }
    m_updateTimeSum += float(Ui()->Time().GetTime() - t0);
}

double CScenesManager::NextFrameIn() const {
    // The overlay's figures change every second.
    if (m_reloadRequested || m_debugVisible || ui::CWidgetCollector::Instance().HasQueued())
        return 0.0;
    {
        std::lock_guard lock(ProcessMutex());
        if (!m_purgeRequests.empty())
            return 0.0;
    }
    return m_root ? m_root->NextFrameIn() : ui::CBaseWidget::kNever;
}

void CScenesManager::RefreshDebugText() {
    const std::string values[] = {
        Format(Ui()->Render().DrawCalls()), Format(Ui()->Render().Polygons()), Format(m_framesPerSecond),
        Format(ProcessMemoryBytes() >> 20), Format(m_averageUpdate),           Format(m_averageDraw)};
    std::string text = kDebugFormat;
    for (const std::string& value : values)
        if (auto at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, value);
    m_debugString = Utf8ToUtf16(text);
    if (m_debugText) {
        m_debugText->SetText(m_debugString);
        m_debugText->SetVisible(m_debugVisible);
    }
}

void CScenesManager::Draw(CRenderState& state) {
    ++m_drawsThisSecond;
    const double start = Ui()->Time().GetTime();
    if (m_root) {
        m_root->Draw(state);
        ui::CFocusNavigator::Instance().Draw(m_root, state);
    }
    if (m_cursor && CustomCursorShown() && !WindowDrawsCursor()) {
        state.Reset();
        state.PushIdentity();
        m_cursor->SetPosition(Ui()->Input().mousePosition);
        m_cursor->Draw(state);
    }
    m_drawCount += 1.0f;
    m_drawTimeSum += float(Ui()->Time().GetTime() - start);
}

bool CScenesManager::WindowDrawsCursor() {
    auto* cursor = dynamic_cast<ui::CCursorWidget*>(m_cursor);
    if (!cursor || !m_host || !Ui())
        return false;
    // Built again only when the picture or the screen's scale changed.
    const float pixelsPerUnit = Ui()->Screen().scaleY;
    if (pixelsPerUnit != m_cursorPixelsPerUnit || cursor->PictureName() != m_cursorPicture) {
        m_cursorPixelsPerUnit = pixelsPerUnit;
        m_cursorPicture = cursor->PictureName();
        CImage picture;
        m_windowDrawsCursor = cursor->BuildPicture(pixelsPerUnit, picture) && m_host->ShowCursorPicture(picture, 0, 0);
    }
    return m_windowDrawsCursor;
}

void CScenesManager::PostDraw() {
    if (m_root)
        m_root->Sweep();
    if (m_reloadRequested)
        ApplyReload();
    std::lock_guard lock(ProcessMutex());
    while (!m_purgeRequests.empty()) {
        m_purgeRequests.pop();
        Ui()->Resources().Purge();
    }
}

void CScenesManager::ApplyReload() {
    m_reloadRequested = false;
    Ui()->Resources().Purge();
    if (m_host)
        m_host->ReloadConfiguration();
    if (onReload)
        onReload(); // localisation and anything else read from files
    if (!m_scene)
        return;
    m_scene->DestroyChildren();
    Ui()->Resources().Purge();
    m_scene->OnCreate();
    m_scene->OnStart();
    m_scene->SetDrawable(true);
    m_scene->SetUpdatable(true);
    m_scene->SetCatchTouch(true);
}

void CScenesManager::RequestPurge() {
    std::lock_guard lock(ProcessMutex());
    m_purgeRequests.push(0);
}

void CScenesManager::OnKeyUp(int key) {
    if (m_root)
        m_root->KeyUp(key);
    if (!m_host || !m_host->DeveloperKeysEnabled())
        return;
    const bool shift = Ui()->Input().IsKeyDown(VK_SHIFT);
    if (shift) {
        switch (key) {
        case 'R':
            if (m_scene)
                m_reloadRequested = true;
            break;
        case 'L': Ui()->Resources().Report(); break;
        case 'F': Ui()->Resources().Forget(); break;
        case 'C': ConsoleNotice("The console is the terminal the game was started from."); break;
        case 'V': m_host->ToggleDeveloperWindowSize(); break;
        case 'K':
            if (setCustomCursor) {
                const bool on = !m_host->CustomCursorEnabled();
                setCustomCursor(on);
                if (m_cursor) {
                    m_cursor->SetVisible(on);
                    m_cursor->SetPosition(Ui()->Input().mousePosition);
                }
            }
            break;
        default: break;
        }
    }
    if (key == VK_OEM_3) { // tilde: the overlay toggle
        m_debugVisible = !m_debugVisible;
        RefreshDebugText();
    }
}

void CScenesManager::ForwardMouseMove(Vector position) {
    if (g_current && g_current->m_root)
        g_current->m_root->MouseMove(position);
}

void CScenesManager::ForwardMouseDown(Vector position, int button) {
    ui::CFocusNavigator::Instance().OnMouse();
    if (g_current && g_current->m_root)
        g_current->m_root->MouseDown(position, button);
}

void CScenesManager::ForwardMouseUp(Vector position, int button) {
    if (g_current && g_current->m_root)
        g_current->m_root->MouseUp(position, button);
}

void CScenesManager::ForwardKeyDown(int key) {
    if (!g_current || !g_current->m_root)
        return;
    // The focus ring takes its keys before the scene does.
    if (ui::CFocusNavigator::Instance().KeyDown(g_current->m_root, key, Ui()->Input().IsKeyDown(VK_SHIFT)))
        return;
    g_current->m_root->KeyDown(key);
}

void CScenesManager::ForwardKeyUp(int key) {
    if (g_current && !ui::CFocusNavigator::Instance().KeyUp(key))
        g_current->OnKeyUp(key);
}

void CScenesManager::ForwardRenderChange(RenderChangeType type, Vector visibleArea) {
    if (!g_current || !g_current->m_root)
        return;
    if (type == RENDER_RESET_END)
        g_current->m_root->SetSize(visibleArea.x, visibleArea.y);
    g_current->m_root->OnRenderChange(type);
}

void CScenesManager::ForwardFocusChange(FocusChangeType type) {
    if (g_current && g_current->m_root)
        g_current->m_root->OnFocusChange(type);
}

void CScenesManager::ForwardPostDraw() {
    if (g_current)
        g_current->PostDraw();
    ui::CWidgetCollector::Instance().Collect();
}

} // namespace ORX::vesper::managers
