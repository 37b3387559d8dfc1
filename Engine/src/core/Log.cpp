#include "core/Log.h"

#include "core/Console.h"

namespace ORX {
namespace {

constexpr const char* kHtmlHead[] = {
    "<html><head><title>Orxen Games - Log File</title><style TYPE='text/css'>",
    ".normal{color: #000000; font-size: 16px;} ",
    ".info{color: #014e9b; font-size: 16px;} ",
    ".error{color: #9b2201; font-size: 18px; font-weight: bold;} ",
    ".success{color: #327e04; font-size: 18px; font-weight: bold;} ",
    "</style></head><body>",
};

struct LevelForm {
    ConsoleColor color;
    const char* consolePrefix;
    const char* fileOpen;
};

constexpr LevelForm kForms[] = {
    {CONSOLE_WHITE, "", "<div class='normal'>\t"},
    {CONSOLE_RED, "ERROR: ", "<div class='error'>Error:\t"},
    {CONSOLE_CYAN, "", "<div class='info'>Info:\t"},
    {CONSOLE_GREEN, "", "<div class='success'>Success:\t"},
};

// A coloured notice is filed with the level that prints in its colour; LOG_CONSOLE lines
// written at a level take the plain form.
const LevelForm& FormFor(LogLevel level, std::optional<ConsoleColor> color) {
    if (color) {
        for (const LevelForm& form : kForms)
            if (form.color == *color)
                return form;
        return kForms[LOG_NORMAL];
    }
    return kForms[level == LOG_CONSOLE ? LOG_NORMAL : level];
}

} // namespace

CLog::~CLog() {
    if (m_file)
        std::fclose(m_file);
}

bool CLog::Open(const std::string& fileName) {
    std::FILE* file = std::fopen(fileName.c_str(), "wt");
    std::lock_guard lock(m_mutex);
    if (!file)
        return false; // keeps the previous file, if any
    if (m_file)
        std::fclose(m_file); // already flushed line by line; nothing more goes there
    m_file = file;
    for (const char* line : kHtmlHead) {
        std::fputs(line, m_file);
        std::fputc('\n', m_file);
        std::fflush(m_file);
    }
    return true;
}

void CLog::Write(LogLevel level, std::string_view text) { Emit(level, text, false); }

void CLog::Notice(LogLevel level, std::string_view text) { Emit(level, text, true); }

void CLog::Console(ConsoleColor color, std::string_view text) { Emit(LOG_CONSOLE, text, true, color); }

void CLog::Emit(LogLevel level, std::string_view text, bool notice, std::optional<ConsoleColor> color) {
    const LevelForm& form = FormFor(level, color);
    SLogLine line{level, std::string(text), std::nullopt};
    {
        std::lock_guard lock(m_mutex);
        if (notice || m_console) {
            line.printed = std::string(color ? "" : form.consolePrefix).append(text);
            ConsoleWrite(color.value_or(form.color), *line.printed);
        }
        if (m_file) {
            std::fprintf(m_file, "%s%.*s</div>\n", form.fileOpen, int(text.size()), text.data());
            std::fflush(m_file);
        }
    }
    Notify(line);
}

void CLog::Notify(const SLogLine& line) {
    std::vector<std::pair<int, Listener>> listeners;
    {
        std::lock_guard lock(m_mutex);
        listeners = m_listeners; // a listener may add or remove listeners
    }
    for (const auto& entry : listeners)
        entry.second(line);
}

int CLog::AddListener(Listener listener) {
    std::lock_guard lock(m_mutex);
    m_listeners.emplace_back(m_nextListener, std::move(listener));
    return m_nextListener++;
}

void CLog::RemoveListener(int id) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

CLog& Log() {
    static CLog log;
    return log;
}

} // namespace ORX
