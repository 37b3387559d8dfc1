#include "script/ScriptEnvironment.h"

#include "core/Console.h"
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
    RegisterWidgetKinds(m_state);
    RegisterActions(m_state);
    RegisterSoundManager(m_state);
    RegisterCastHelper(m_state);
    RegisterAutomation(m_state);
}

bool CScriptEnvironment::RunString(const std::string& chunk, const std::string& chunkName) {
    Init();
    if (!m_state)
        return false;
    const std::string name = "=" + chunkName;
    if (luaL_loadbuffer(m_state, chunk.data(), chunk.size(), name.c_str()) != LUA_OK) {
        ReportError(lua_tostring(m_state, -1));
        lua_pop(m_state, 1);
        return false;
    }
    return CallProtected(m_state, 0);
}

void CScriptEnvironment::PublishScene(vesper::ui::CBaseWidget* scene) {
    Init();
    if (!m_state)
        return;
    PushWidget(m_state, scene);
    lua_setglobal(m_state, "g_Scene");
}

void CScriptEnvironment::AddAutomationFunction(const std::string& path, int (*function)(lua_State*)) {
    Init();
    if (!m_state)
        return;
    lua_getglobal(m_state, "orx");
    if (!lua_istable(m_state, -1)) {
        lua_pop(m_state, 1);
        ReportError("the automation table is missing; " + path + " was not added");
        return;
    }
    const std::size_t dot = path.find('.');
    if (dot != std::string::npos) {
        const std::string table = path.substr(0, dot);
        lua_getfield(m_state, -1, table.c_str());
        if (!lua_istable(m_state, -1)) {
            lua_pop(m_state, 1);
            lua_newtable(m_state);
            lua_pushvalue(m_state, -1);
            lua_setfield(m_state, -3, table.c_str());
        }
        lua_remove(m_state, -2);
    }
    const std::string name = dot == std::string::npos ? path : path.substr(dot + 1);
    lua_pushcfunction(m_state, function);
    lua_setfield(m_state, -2, name.c_str());
    lua_pop(m_state, 1);
}

void CScriptEnvironment::ReportError(const std::string& message) { ConsoleError(message); }

bool CScriptEnvironment::CallProtected(lua_State* L, int arguments) {
    if (lua_pcall(L, arguments, 0, 0) == LUA_OK)
        return true;
    // Error values need not be strings; a __tostring could fail again outside protection.
    if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER)
        ReportError(lua_tostring(L, -1));
    else
        ReportError(std::string("(error object is a ") + luaL_typename(L, -1) + " value)");
    lua_pop(L, 1);
    return false;
}

} // namespace ORX::script
