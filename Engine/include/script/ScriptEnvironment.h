#pragma once

#include <string>

struct lua_State;

namespace ORX::vesper::ui {
class CBaseWidget;
}

namespace ORX::script {

// The process-wide Lua state with the standard libraries and the engine's bindings.
// Script errors never leave it: they are printed on the error console and swallowed.
class CScriptEnvironment {
public:
    static CScriptEnvironment& Instance();

    CScriptEnvironment() = default;
    ~CScriptEnvironment();
    CScriptEnvironment(const CScriptEnvironment&) = delete;
    CScriptEnvironment& operator=(const CScriptEnvironment&) = delete;

    // Creates the state and registers the bindings; later calls do nothing.
    void Init();
    bool IsReady() const { return m_state != nullptr; }
    lua_State* State() const { return m_state; }

    // Runs a chunk in protected mode; false (after printing the error) when it failed.
    bool RunString(const std::string& chunk, const std::string& chunkName);
    // Stores the scene in the global g_Scene (nil for none).
    void PublishScene(vesper::ui::CBaseWidget* scene);
    // Adds a function to the automation table: "start_level" becomes orx.start_level,
    // "mahjong.tiles" becomes orx.mahjong.tiles (the sub-table is made on first use).
    // The games add their own automation this way; the engine does not know them.
    void AddAutomationFunction(const std::string& path, int (*function)(lua_State*));

    // Prints one "ERROR: " line with the message on the error console.
    static void ReportError(const std::string& message);
    // Calls the function below `arguments` values on the stack in protected mode, with no
    // results; an error is printed and dropped. False when it failed.
    static bool CallProtected(lua_State* L, int arguments);

private:
    lua_State* m_state = nullptr;
};

} // namespace ORX::script
