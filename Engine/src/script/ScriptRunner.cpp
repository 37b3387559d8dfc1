#include "script/ScriptRunner.h"

#include "script/AutomationHost.h"
#include "core/Log.h"
#include "ui/ScenesManager.h"
#include "script/ScriptEnvironment.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ORX::script {

namespace {
IAutomationHost* g_host = nullptr;
}

IAutomationHost* AutomationHost() { return g_host; }
void SetAutomationHost(IAutomationHost* host) { g_host = host; }

CScriptRunner& CScriptRunner::Instance() {
    static CScriptRunner runner;
    return runner;
}

bool CScriptRunner::Start(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        CScriptEnvironment::ReportError("cannot open the script \"" + path + "\"");
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return StartChunk(text.str(), path);
}

bool CScriptRunner::StartChunk(const std::string& chunk, const std::string& chunkName) {
    Stop();
    CScriptEnvironment& environment = CScriptEnvironment::Instance();
    environment.Init();
    lua_State* L = environment.State();
    if (!L)
        return false;
    const std::string name = "@" + chunkName;
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), name.c_str()) != LUA_OK) {
        CScriptEnvironment::ReportError(lua_tostring(L, -1) ? lua_tostring(L, -1) : "cannot load the script");
        lua_pop(L, 1);
        return false;
    }
    m_stopRequested = false;
    return StartLoaded(L);
}

bool CScriptRunner::StartLoaded(lua_State* L) {
    // The chunk is on top of the main stack; it becomes the body of a new coroutine, which
    // the registry keeps alive while it runs.
    lua_State* thread = lua_newthread(L);
    lua_pushvalue(L, -2);
    lua_xmove(L, thread, 1);
    m_threadRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);
    m_thread = thread;
    m_idleSeconds = 0.0;
    return true;
}

void CScriptRunner::Stop() {
    if (!m_thread)
        return;
    luaL_unref(CScriptEnvironment::Instance().State(), LUA_REGISTRYINDEX, m_threadRef);
    m_thread = nullptr;
    m_threadRef = -1;
}

void CScriptRunner::RequestQuit(int code) {
    m_exitCode = code;
    m_stopRequested = true;
    if (IAutomationHost* host = AutomationHost())
        host->Quit();
}

double CScriptRunner::NextFrameIn() const {
    return m_thread ? m_idleSeconds : std::numeric_limits<double>::infinity();
}

void CScriptRunner::Resume() {
    if (!m_thread)
        return;
    lua_State* thread = m_thread;
    const int status = lua_resume(thread, nullptr, 0);
    if (status == LUA_YIELD) {
        const bool timed = lua_gettop(thread) > 0 && lua_isnumber(thread, -1);
        m_idleSeconds = timed ? std::max(0.0, double(lua_tonumber(thread, -1))) : 0.0;
        lua_settop(thread, 0);
        if (m_stopRequested)
            Stop(); // quit was asked for: nothing more of the script runs
        return;
    }
    if (status != LUA_OK) {
        const char* message = lua_tostring(thread, -1);
        std::string text = message ? message : "(error object is not a string)";
        lua_State* L = CScriptEnvironment::Instance().State();
        luaL_traceback(L, thread, nullptr, 0);
        if (const char* trace = lua_tostring(L, -1))
            text.append("\n").append(trace);
        lua_pop(L, 1);
        CScriptEnvironment::ReportError(text);
        Log().Error("The automation script failed: " + text);
        Stop();
        if (!m_stopRequested)
            RequestQuit(kScriptErrorExitCode);
        return;
    }
    Log().Message("The automation script finished.");
    Stop();
}

} // namespace ORX::script
