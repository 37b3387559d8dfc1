#pragma once

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/Console.h"

namespace ORX {

// LOG_CONSOLE is the console channel: developer notices that go to the console only, never
// to the log file (ConsoleNotice, ConsoleError, ConsolePrint).
enum LogLevel { LOG_NORMAL, LOG_ERROR, LOG_INFO, LOG_SUCCESS, LOG_CONSOLE };

// The one message sink. Writes messages at four levels to the console and, once opened, to an
// HTML log file, and carries the console channel; listeners see every line of both.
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
    // The console channel: printed in the colour whatever SetConsoleEnabled says, never filed.
    void Console(ConsoleColor color, std::string_view text);

    // Log lines on the console can be silenced (tests, tools); the file still receives every
    // line, and the console channel still prints.
    void SetConsoleEnabled(bool enabled) { m_console = enabled; }
    bool IsConsoleEnabled() const { return m_console; }

    // Observers of every line (log levels and the console channel), for tools and tests.
    // Console-channel lines arrive as printed, "ERROR: " included.
    using Listener = std::function<void(LogLevel, const std::string&)>;
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    std::mutex m_mutex;
    std::FILE* m_file = nullptr;
    bool m_console = true;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListener = 1;

    void Notify(LogLevel level, const std::string& text);
};

// The process-wide log every engine part writes to.
CLog& Log();

} // namespace ORX
