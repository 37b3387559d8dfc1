#include "script/LuaCallbackAction.h"

#include "core/Console.h"
#include "script/ScriptEnvironment.h"

#include <lua.hpp>

#include <string>

namespace ORX::vesper::helpers {

CCallbackLUAAction::CCallbackLUAAction(lua_State* state) : m_state(state) {
    if (!state || !lua_isfunction(state, -1)) {
        ConsoleError("Script callback action: no function on top of the script stack.");
        return;
    }
    m_reference = luaL_ref(state, LUA_REGISTRYINDEX);
}

CCallbackLUAAction::~CCallbackLUAAction() {
    if (m_state && m_reference >= 0)
        luaL_unref(m_state, LUA_REGISTRYINDEX, m_reference);
}

void CCallbackLUAAction::Start() {
    CBaseAction::Start();
    if (!m_state || m_reference < 0)
        return;
    lua_rawgeti(m_state, LUA_REGISTRYINDEX, m_reference);
    script::CScriptEnvironment::CallProtected(m_state, 0);
}

} // namespace ORX::vesper::helpers
