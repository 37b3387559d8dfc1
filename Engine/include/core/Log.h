#pragma once

#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Console.h"

namespace ORX {

// LOG_CONSOLE marks a line of the console channel in a colour of its own (ConsolePrint).
enum LogLevel { LOG_NORMAL, LOG_ERROR, LOG_INFO, LOG_SUCCESS, LOG_CONSOLE };

// One line as listeners receive it.
struct SLogLine {
    LogLevel level = LOG_NORMAL;
    std::string text; // as written: without the console's "ERROR: "
    // The console line as shown ("ERROR: " included); none while the console is silenced.
    std::optional<std::string> printed;
};

// The one message sink. Writes messages at four levels to the console and, once opened, to an
// HTML log file; developer notices (ConsoleNotice, ConsoleError, ConsolePrint) take the same
// way and only differ in reaching the console even when it is silenced. Listeners see every
// line. Every line is flushed so the file is complete if the process ends abruptly.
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
    // A developer notice at `level`: printed whatever SetConsoleEnabled says, filed and heard
    // like any line.
    void Notice(LogLevel level, std::string_view text);
    // A notice in a colour of its own, printed as given; filed in the level of its colour.
    void Console(ConsoleColor color, std::string_view text);

    // Log lines on the console can be silenced (tests, tools); the file still receives every
    // line, and developer notices still print.
    void SetConsoleEnabled(bool enabled) { m_console = enabled; }
    bool IsConsoleEnabled() const { return m_console; }

    // Observers of every line, notices included, for tools and tests.
    using Listener = std::function<void(const SLogLine&)>;
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    std::mutex m_mutex;
    std::FILE* m_file = nullptr;
    bool m_console = true;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListener = 1;

    // `color` set: a coloured notice, printed without the level's prefix.
    void Emit(LogLevel level, std::string_view text, bool notice, std::optional<ConsoleColor> color = {});
    void Notify(const SLogLine& line);
};

// The process-wide log every engine part writes to.
CLog& Log();

} // namespace ORX
