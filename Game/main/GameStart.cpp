#include "application/SceneForwarders.h"
#include "GameStart.h"

#include "application/GameApplication.h"
#include "ui/ScenesManager.h"
#include "rules/RuleRandom.h"
#include "script/LuaBinding.h"
#include "script/ScriptEnvironment.h"
#include "script/ScriptRunner.h"
#include "application/Scripting.h"
#include "core/Log.h"
#include "shell/LevelLaunch.h"
#include "shell/ProfileStoreSetup.h"
#include "shell/MyLevels.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/GameDescriptor.h"
#include "shell/scenes/ImportReportDialog.h"
#include "shell/scenes/ShellNavigator.h"
#include "shell/scenes/ShellScenes.h"
#include "ui/CursorWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"

#include <lua.hpp>

#include <algorithm>

using ORX::vesper::managers::CScenesManager;

namespace {

// The program as the games' screens see it.
class CApplicationHost final : public IGameHost {
public:
    explicit CApplicationHost(ORX::CGameApplication& app) : m_app(app) {}
    void Quit() override { m_app.Quit(); }
    bool IsFullscreen() const override { return m_app.IsFullscreen(); }
    void SetFullscreen(bool on) override { m_app.SetFullscreen(on); }
    bool HasWindowedSize() const override { return m_app.OS().HasWindowedSize(); }

private:
    ORX::CGameApplication& m_app;
};

CGameSettings ReadSettings(ORX::CGameApplication& app, const CGameDescriptor* game) {
    CGameSettings settings;
    settings.levelsInPack = std::max(1, app.Config().Int("levels_in_pack", 20));
    settings.levelsCount = game && game->levelsCount ? game->levelsCount(app.Config(), app.Files()) : 0;
    settings.cheats = app.Config().Bool("cheats", false);
    return settings;
}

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
    CGameContext* game = RunningGame();
    if (!game || !game->navigator)
        return luaL_error(L, "no game is running");
    game->navigator->PlayLevel(request);
    return 0;
}

// orx.seed_rules(seed): the deals, reshuffles and hints that follow replay from this seed.
int SeedRules(lua_State* L) {
    RuleRandom().Reseed(std::uint32_t(ORX::script::CheckInt(L, 1)));
    return 0;
}

} // namespace

void InstallGameStart(ORX::CGameApplication& app, const CGameDescriptor* game) {
    ORX::vesper::managers::InstallSceneForwarders(app);
    app.OnInit = [&app, game] {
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
        static CApplicationHost host(app);
        static CGameContext context;
        static CShellNavigator navigator(scenes, context);
        context.game = game;
        context.settings = ReadSettings(app, game);
        context.config = &app.Config();
        context.profiles = GetProfileStore();
        if (game && game->importLevel && context.profiles && !context.profiles->GetSaveFolder().empty()) {
            static CMyLevels myLevels(app.Files(), context.profiles->GetSaveFolder());
            myLevels.Load();
            context.myLevels = &myLevels;
        }
        context.navigator = &navigator;
        // A file dropped on the window goes to My levels; the player is told at once.
        app.OnFileDropped = [&app, &scenes](const std::string& path) {
            CGameContext* running = RunningGame();
            if (!running || !running->myLevels || !running->game || !running->game->importLevel) {
                ORX::Log().Error(path + ": this game imports no files");
                return;
            }
            const LevelImporter importer = [&app, running](const std::string& name, const std::string& bytes) {
                return running->game->importLevel(app.Resources(), name, bytes);
            };
            ImportReportsToShow().push_back(ImportIntoMyLevels(*running->myLevels, importer, path));
            if (ORX::vesper::ui::CBaseWidget* scene = scenes.GetScene())
                ShowImportReports(scene);
        };
        context.host = &host;
        SetRunningGame(&context);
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
        if (game && game->registerScenes)
            game->registerScenes(scenes, context);
        scenes.StartScene(app.Config().String("start_scene"));
        ORX::script::StartScripting(app);
    };
}
