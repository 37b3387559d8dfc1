// CSoundManager for scripts: the global g_SoundManager plays, stops and asks about the named
// sounds of the sound list. It always reaches the running application's sound manager.

#include "script/LuaBinding.h"

#include "ui/UiContext.h"

#include <string>

namespace ORX::script {
namespace {

constexpr const char* kSoundManager = "CSoundManager";

CSoundManager& Sound(lua_State* L) {
    luaL_checkudata(L, 1, kSoundManager);
    const vesper::ui::CUiContext* services = vesper::ui::Ui();
    if (!services)
        luaL_error(L, "no application is running");
    return services->Sound();
}

std::string SoundName(lua_State* L) { return std::string(luaL_checkstring(L, 2)); }

int Play(lua_State* L) {
    CSoundManager& sound = Sound(L);
    sound.Play(SoundName(L));
    return 0;
}

int Stop(lua_State* L) {
    CSoundManager& sound = Sound(L);
    sound.Stop(SoundName(L));
    return 0;
}

int IsPlaying(lua_State* L) {
    CSoundManager& sound = Sound(L);
    lua_pushboolean(L, sound.IsPlaying(SoundName(L)));
    return 1;
}

const luaL_Reg kMethods[] = {{"Play", Play}, {"Stop", Stop}, {"IsPlaying", IsPlaying}, {nullptr, nullptr}};

} // namespace

void RegisterSoundManager(lua_State* L) { RegisterGlobalObject(L, kSoundManager, "g_SoundManager", kMethods); }

} // namespace ORX::script
