#pragma once

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace ORX {

enum LogLevel { LOG_NORMAL, LOG_ERROR, LOG_INFO, LOG_SUCCESS };

// Writes messages at four levels to the console and, once opened, to an HTML log file.
// Every line is flushed so the file is complete if the process ends abruptly.
class CLog {
public:
    CLog() = default;
    ~CLog();
    CLog(const CLog&) = delete;
    CLog& operator=(const CLog&) = delete;

    // Replaces the output file (relative to the working directory) and writes the HTML head.
    bool Open(const std::string& fileName);

    void Message(std::string_view text) { Write(LOG_NORMAL, text); }
    void Error(std::string_view text) { Write(LOG_ERROR, text); }
    void Info(std::string_view text) { Write(LOG_INFO, text); }
    void Success(std::string_view text) { Write(LOG_SUCCESS, text); }
    void Write(LogLevel level, std::string_view text);

    // Console output can be silenced (tests, tools); the file still receives every line.
    void SetConsoleEnabled(bool enabled) { m_console = enabled; }

    // Extra observer of every message, for tools and tests that want to see what was logged.
    using Listener = std::function<void(LogLevel, const std::string&)>;
    void SetListener(Listener listener);

private:
    std::mutex m_mutex;
    std::FILE* m_file = nullptr;
    bool m_console = true;
    Listener m_listener;
};

// The process-wide log every engine part writes to.
CLog& Log();

} // namespace ORX
