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

// Developer notices: lines of the log (filed, heard by its listeners) that reach the console
// even while the log's console output is silenced. Safe from any thread.
// One line in the given colour, printed as given.
void ConsolePrint(ConsoleColor color, std::string_view text);
// White, a normal line of the log.
void ConsoleNotice(std::string_view text);
// Red with "ERROR: " on the console, an error of the log.
void ConsoleError(std::string_view text);

// The raw printer under the log: stdout, coloured on a terminal. Only the log calls it.
void ConsoleWrite(ConsoleColor color, std::string_view text);

} // namespace ORX
