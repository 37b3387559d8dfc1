#pragma once

#include <optional>
#include <string>

struct lua_State;

namespace ORX::script {

// Runs one automation script as a coroutine resumed once per frame. A script error ends it
// and quits the game with kScriptErrorExitCode, so a driven test fails.
class CScriptRunner {
public:
    static constexpr int kScriptErrorExitCode = 3;

    static CScriptRunner& Instance();

    // Loads the file and makes the coroutine; false (after printing why) when it cannot run.
    bool Start(const std::string& path);
    bool StartChunk(const std::string& chunk, const std::string& chunkName);
    // Resumes the coroutine once; does nothing when no script runs.
    void Resume();
    bool IsRunning() const { return m_thread != nullptr; }
    // Seconds until the script wants its next resume: what it yielded (wait_seconds yields the
    // rest of its wait), 0 when it yielded nothing, infinity when no script runs.
    double NextFrameIn() const;
    // Stops the script without running any more of it.
    void Stop();

    // The exit code a script asked for with quit; empty when none did.
    std::optional<int> RequestedExitCode() const { return m_exitCode; }
    void RequestQuit(int code);

private:
    bool StartLoaded(lua_State* L);

    lua_State* m_thread = nullptr;
    int m_threadRef = -1;
    std::optional<int> m_exitCode;
    bool m_stopRequested = false;
    double m_idleSeconds = 0.0;
};

} // namespace ORX::script
