#include "shell/scenes/ShellScenes.h"

#include "ui/ScenesManager.h"
#include "shell/ProfileStoreSetup.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/ScenePreloader.h"
#include "shell/scenes/SceneSplash.h"
#include "shell/scenes/SceneTitle.h"
#include "shell/scenes/ShellUi.h"
#include "shell/scenes/ShellWindows.h"
#include "shell/scenes/TrophyWindow.h"
#include "script/ScriptEnvironment.h"
#include "shell/ProfileGamePlayer.h"
#include "ui/WidgetFactory.h"

#include <lua.hpp>

using ORX::vesper::ui::CreateWidgetOf;

namespace {

void SetField(lua_State* L, const char* key, double value) {
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
}

void SetField(lua_State* L, const char* key, bool value) {
    lua_pushboolean(L, value);
    lua_setfield(L, -2, key);
}

// orx.shell.profile(): what the current profile holds, for checks after real input.
int ProfileState(lua_State* L) {
    CProfileStore* store = GetProfileStore();
    if (!store)
        return luaL_error(L, "no profile store");
    const CGamePlayer& profile = store->GetCurrent();
    lua_newtable(L);
    lua_pushstring(L, profile.GetName().c_str());
    lua_setfield(L, -2, "name");
    SetField(L, "current", double(store->GetCurrentIndex()));
    SetField(L, "players", double(store->GetCreatedCount()));
    SetField(L, "music", double(profile.GetMusicVolume()));
    SetField(L, "sound", double(profile.GetSoundVolume()));
    SetField(L, "fullscreen", profile.IsFullscreen());
    const CGameContext* game = RunningGame();
    SetField(L, "window_fullscreen", game && game->host && game->host->IsFullscreen());
    SetField(L, "cursor", profile.IsCustomCursor());
    // The scene manager draws its cursor widget, and the window hides the system pointer, while
    // the setting is on.
    auto* scenes = ORX::vesper::managers::CScenesManager::Current();
    SetField(L, "cursor_shown",
             profile.IsCustomCursor() && scenes && scenes->GetCursor() && scenes->GetCursor()->IsVisible());
    SetField(L, "color_symbols", profile.IsColorSymbols());
    SetField(L, "tile_set", double(profile.GetCurrentSet()));
    SetField(L, "mode", double(profile.GetCurrentMode()));
    SetField(L, "comics_shown", profile.IsFirstComicsShown());
    return 1;
}

// orx.shell.preloader(): the bar's two progress values, nil once the preloader is gone.
int PreloaderState(lua_State* L) {
    auto* scenes = ORX::vesper::managers::CScenesManager::Current();
    auto* preloader = scenes ? dynamic_cast<const CScenePreloader*>(scenes->GetScene()) : nullptr;
    if (!preloader) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    SetField(L, "shown", double(preloader->GetShownProgress()));
    SetField(L, "loading", double(preloader->GetLoadingProgress()));
    return 1;
}

} // namespace

void RegisterShellScenes(ORX::vesper::managers::CScenesManager& scenes) {
    scenes.RegisterScene("splash", [] {
        auto* scene = CreateWidgetOf<CSceneSplash>();
        scene->SetName("splash");
        scene->Load();
        return scene;
    });
    scenes.RegisterScene("preloader", [] {
        auto* scene = CreateWidgetOf<CScenePreloader>();
        scene->SetName("preloader");
        scene->Load();
        return scene;
    });
    scenes.RegisterScene("title", [] {
        auto* scene = CreateWidgetOf<CSceneTitle>();
        scene->SetName("title");
        scene->Load();
        return scene;
    });
    if (CProfileStore* store = GetProfileStore())
        store->SetAnnouncer(ShellWindows::TrophyPopup());
    ORX::script::CScriptEnvironment::Instance().AddAutomationFunction("shell.profile", ProfileState);
    ORX::script::CScriptEnvironment::Instance().AddAutomationFunction("shell.preloader", PreloaderState);
}
