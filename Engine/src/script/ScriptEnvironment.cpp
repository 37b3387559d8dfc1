#include "script/ScriptEnvironment.h"

#include "platform/Console.h"
#include "script/LuaBinding.h"

#include <lua.hpp>

namespace ORX::script {

CScriptEnvironment& CScriptEnvironment::Instance() {
    static CScriptEnvironment environment;
    return environment;
}

CScriptEnvironment::~CScriptEnvironment() {
    if (m_state)
        lua_close(m_state);
}

void CScriptEnvironment::Init() {
    if (m_state)
        return;
    m_state = luaL_newstate();
    if (!m_state) {
        ReportError("the script interpreter could not be created (out of memory)");
        return;
    }
    luaL_openlibs(m_state);
    RegisterValueTypes(m_state);
    RegisterWidgets(m_state);
    RegisterAutomation(m_state);
}

bool CScriptEnvironment::RunString(const std::string& chunk, const std::string& chunkName) {
    Init();
    if (!m_state)
        return false;
    const std::string name = "=" + chunkName;
    if (luaL_loadbuffer(m_state, chunk.data(), chunk.size(), name.c_str()) != LUA_OK ||
        lua_pcall(m_state, 0, 0, 0) != LUA_OK) {
        const char* message = lua_tostring(m_state, -1);
        ReportError(message ? message : "(error object is not a string)");
        lua_pop(m_state, 1);
        return false;
    }
    return true;
}

void CScriptEnvironment::PublishScene(vesper::ui::CBaseWidget* scene) {
    Init();
    if (!m_state)
        return;
    PushWidget(m_state, scene);
    lua_setglobal(m_state, "g_Scene");
}

void CScriptEnvironment::ReportError(const std::string& message) {
    ConsoleError(message);
}

} // namespace ORX::script
