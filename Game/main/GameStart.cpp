#include "application/SceneForwarders.h"
#include "GameStart.h"

#include "application/GameApplication.h"
#include "ui/ScenesManager.h"
#include "mahjong/scene/MahjongScenes.h"
#include "nonograms/scene/NonogramsScenes.h"
#include "rules/RuleRandom.h"
#include "script/LuaBinding.h"
#include "script/ScriptEnvironment.h"
#include "script/ScriptRunner.h"
#include "application/Scripting.h"
#include "shell/LevelLaunch.h"
#include "shell/scenes/ShellScenes.h"
#include "shell/ProfileStoreSetup.h"
#include "ui/CursorWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"

#include <lua.hpp>

using ORX::vesper::managers::CScenesManager;

namespace {

// orx.start_level(pack, level [, mode]): plays a level directly, as the level selection would.
// Mode is "normal" or "relaxed" (Mahjong); the game of this edition is the configured one.
int StartLevel(lua_State* L) {
    LevelRequest request;
    request.pack = ORX::script::CheckInt(L, 1);
    request.level = ORX::script::CheckInt(L, 2);
    const char* mode = luaL_optstring(L, 3, "normal");
    luaL_argcheck(L, std::string(mode) == "normal" || std::string(mode) == "relaxed", 3,
                  "\"normal\" or \"relaxed\" expected");
    request.mode = std::string(mode) == "relaxed" ? 1 : 0;
    CScenesManager* scenes = CScenesManager::Current();
    if (!scenes || !ORX::g_app)
        return luaL_error(L, "no scene manager is running");
    PendingLevel() = request;
    scenes->StartScene(ORX::g_app->Config().String("game_type"));
    return 0;
}

// orx.seed_rules(seed): the deals, reshuffles and hints that follow replay from this seed.
int SeedRules(lua_State* L) {
    RuleRandom().Reseed(std::uint32_t(ORX::script::CheckInt(L, 1)));
    return 0;
}

} // namespace

void InstallGameStart(ORX::CGameApplication& app) {
    ORX::vesper::managers::InstallSceneForwarders(app);
    app.OnInit = [&app] {
        CScenesManager& scenes = CScenesManager::Instance();
        CScenesManager::MakeCurrent(&scenes);
        scenes.CreateOverlay();
        if (auto* cursor = dynamic_cast<ORX::vesper::ui::CCursorWidget*>(scenes.GetCursor())) {
            cursor->SetPicture("images/cursor.png");
            cursor->SetScaleOne(0.75f);
        }
        if (ORX::vesper::ui::CTextWidget* overlay = scenes.GetDebugText())
            overlay->SetFontAndText("text", overlay->GetText());
        ORX::vesper::ui::CWidgetFactory::Instance();
        scenes.setCustomCursor = [](bool on) {
            if (CProfileStore* profiles = GetProfileStore()) {
                profiles->GetCurrent().SetCustomCursor(on);
                profiles->SaveCurrent();
            }
        };
        scenes.onReload = [&app] {
            app.Localization().Load(app.Resources(), app.Files(), app.stringsFile, app.Screen().locale,
                                    app.Config().String("locale"));
        };
        ORX::script::CScriptEnvironment::Instance().Init();
        ORX::script::CScriptEnvironment::Instance().AddAutomationFunction("start_level", StartLevel);
        ORX::script::CScriptEnvironment::Instance().AddAutomationFunction("seed_rules", SeedRules);
        RegisterShellScenes(scenes);
        RegisterMahjongScenes(scenes);
        RegisterNonogramsScenes(scenes);
        scenes.StartScene(app.Config().String("start_scene"));
        ORX::script::StartScripting(app);
    };
}
