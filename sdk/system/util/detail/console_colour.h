// Text colour of a console stream, as ANSI escape sequences, written only when
// the stream is a terminal (redirected output stays plain). Called by the
// console appender on the log worker thread.
#pragma once

#include <cstdio>

namespace vemo::system::util::detail {

enum class ConsoleColour { grey, green, yellow, brightRed, normal };

// "\x1b[90m", "\x1b[32m", "\x1b[33m", "\x1b[91m", "\x1b[0m".
const char* consoleColourSequence(ConsoleColour colour);
void setConsoleColour(std::FILE* stream, ConsoleColour colour);

} // namespace vemo::system::util::detail
