#include "application/SceneForwarders.h"

#include "application/GameApplication.h"
#include "ui/ScenesManager.h"
#include "ui/WidgetCollector.h"

namespace ORX::vesper::managers {

void InstallSceneForwarders(CGameApplication& app) {
    CScenesManager::Instance().SetHost(&app);
    app.OnUpdate = [&app] {
        if (CScenesManager* current = CScenesManager::Current())
            current->Update(float(app.FrameDelta()));
    };
    app.OnDraw = [](CRenderState& state) {
        if (CScenesManager* current = CScenesManager::Current())
            current->Draw(state);
    };
    app.OnPostDraw = [] { CScenesManager::ForwardPostDraw(); };
    app.OnKeyDown = [](int key) { CScenesManager::ForwardKeyDown(key); };
    app.OnKeyUp = [](int key) { CScenesManager::ForwardKeyUp(key); };
    app.OnMouseMove = [&app] { CScenesManager::ForwardMouseMove(app.Input().mousePosition); };
    app.OnMouseDown = [&app](int button) { CScenesManager::ForwardMouseDown(app.Input().mousePosition, button); };
    app.OnMouseUp = [&app](int button) { CScenesManager::ForwardMouseUp(app.Input().mousePosition, button); };
    app.OnRenderChange = [&app](RenderChangeType type) {
        CScenesManager::ForwardRenderChange(type, app.Screen().visibleArea);
    };
    app.OnFocusChange = [](FocusChangeType type) { CScenesManager::ForwardFocusChange(type); };
    app.OnNextFrameDue = [] {
        CScenesManager* current = CScenesManager::Current();
        return current ? current->NextFrameIn() : 0.0;
    };
    // Deleted scenes release their textures one frame later.
    ui::CWidgetCollector::Instance().SetPurgeRequest([] { CScenesManager::Instance().RequestPurge(); });
}

} // namespace ORX::vesper::managers
