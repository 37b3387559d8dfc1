#include "application/Scripting.h"

#include "application/GameApplication.h"
#include "core/Log.h"
#include "script/ScriptEnvironment.h"
#include "script/ScriptRunner.h"
#include "ui/ScenesManager.h"

#include <algorithm>
#include <cstdlib>

namespace ORX::script {

void StartScripting(CGameApplication& app) {
    CScriptEnvironment& environment = CScriptEnvironment::Instance();
    environment.Init();
    if (auto* scenes = vesper::managers::CScenesManager::Current()) {
        environment.PublishScene(scenes->GetScene());
        scenes->onSceneChanged = [previous = scenes->onSceneChanged](vesper::ui::CBaseWidget* scene) {
            if (previous)
                previous(scene);
            CScriptEnvironment::Instance().PublishScene(scene);
        };
    }
    const char* path = std::getenv("ORX_SCRIPT");
    if (!path || !*path)
        return;
    CScriptRunner& runner = CScriptRunner::Instance();
    if (!runner.Start(path)) {
        runner.RequestQuit(CScriptRunner::kScriptErrorExitCode);
    } else {
        Log().Message(std::string("Running the automation script ") + path);
    }
    app.OnNextFrameDue = [previous = app.OnNextFrameDue] {
        const double script = CScriptRunner::Instance().NextFrameIn();
        return previous ? std::min(previous(), script) : script;
    };
    // The script runs after each update, where real input would have arrived before.
    app.OnUpdate = [previous = app.OnUpdate] {
        if (previous)
            previous();
        CScriptRunner::Instance().Resume();
    };
}

} // namespace ORX::script
