#pragma once

#include <string_view>

namespace ORX {

// Console text attributes as the engine names them; printed as ANSI colours when
// standard output is a terminal and as plain text otherwise.
enum ConsoleColor {
    CONSOLE_GREEN = 10,
    CONSOLE_CYAN = 11,
    CONSOLE_RED = 12,
    CONSOLE_WHITE = 15,
};

// Prints one line in the given colour through the log's console channel (listeners see it).
// Safe from any thread.
void ConsolePrint(ConsoleColor color, std::string_view text);
// The raw printer under the channel: stdout, coloured on a terminal. Only the log calls it.
void ConsoleWrite(ConsoleColor color, std::string_view text);

// Developer notices that bypass the log: white for notices, red with "ERROR: " for problems.
inline void ConsoleNotice(std::string_view text) { ConsolePrint(CONSOLE_WHITE, text); }
void ConsoleError(std::string_view text);

} // namespace ORX
