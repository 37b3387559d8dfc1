// Process entry: one running game per user, then the application main.

#include "GameStart.h"

#include "application/GameApplication.h"
#include "core/Log.h"
#include "core/StartupTimeline.h"
#include "platform/OperatingSystem.h"
#include "platform/Platform.h"
#include "script/ScriptRunner.h"
#include "shell/scenes/ApplicationProfiles.h"

#include <csignal>
#include <memory>

namespace {

void RequestQuit(int) { ORX::CGameApplication::RequestQuitFromSignal(); }

int ApplicationMain(ORX::CSingleInstance& instance) {
    auto app = std::make_unique<ORX::CGameApplication>();
    ORX::SetCurrentApplication(app.get());
    // The SDL window when a display is there; headless otherwise or with ORX_HEADLESS=1.
    app->SetOperatingSystem(ORX::CreateOperatingSystem());
    app->fullscreenSize = ORX::Vector(1366.0f, 768.0f);
    app->windowedSize = ORX::Vector(1366.0f, 768.0f);
    app->SetSingleInstance(&instance);

    app->Init();
    if (app->Config().Bool("use_log"))
        ORX::Log().Open("log.txt");

    const std::string gameType = app->Config().String("game_type");
    if (gameType != "mahjong" && gameType != "nonograms")
        ORX::Log().Error("Unknown game_type \"" + gameType + "\" in the configuration; no player profiles exist.");
    CreateApplicationProfileStore(*app);
    InstallGameStart(*app);

    app->Run();
    return 0;
}

} // namespace

int main() {
    ORX::MarkStartup("main");
    ORX::ReturnFreedMemoryToSystem();
    ORX::ProcessMutex(); // exists before anything else can want it
    ORX::CSingleInstance instance("ORX_MAHJONG_GAME");
    if (!instance.Acquire())
        return 0; // the running game was asked to come to the front

    // Closing from the terminal or the session saves like closing the window.
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    std::signal(SIGHUP, RequestQuit);
    ApplicationMain(instance);
    // A finished run ends with 1, as launchers of this game expect; an automation script's
    // own quit code wins over it.
    return ORX::script::CScriptRunner::Instance().RequestedExitCode().value_or(1);
}
