#include "core/Console.h"

#include "core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <unistd.h>

namespace ORX {
namespace {

std::mutex g_consoleMutex;

const char* AnsiFor(ConsoleColor color) {
    switch (color) {
    case CONSOLE_GREEN: return "\033[1;32m";
    case CONSOLE_CYAN: return "\033[1;36m";
    case CONSOLE_RED: return "\033[1;31m";
    case CONSOLE_WHITE: return "\033[0m";
    }
    return "\033[0m";
}

} // namespace

void ConsolePrint(ConsoleColor color, std::string_view text) { Log().Console(color, text); }

void ConsoleWrite(ConsoleColor color, std::string_view text) {
    static const bool isTerminal = isatty(fileno(stdout)) != 0;
    std::lock_guard lock(g_consoleMutex);
    if (isTerminal)
        std::fprintf(stdout, "%s%.*s\033[0m\n", AnsiFor(color), int(text.size()), text.data());
    else
        std::fprintf(stdout, "%.*s\n", int(text.size()), text.data());
    std::fflush(stdout);
}

void ConsoleNotice(std::string_view text) { Log().Notice(LOG_NORMAL, text); }

void ConsoleError(std::string_view text) { Log().Notice(LOG_ERROR, text); }

} // namespace ORX
