/*
 * Maps a colour to its escape sequence and writes it through stdio, so that it keeps its place
 * among the stream's buffered text.
 */
#include "system/util/detail/console_colour.h"

#include <unistd.h>

namespace vemo::system::util::detail {

const char* consoleColourSequence(ConsoleColour colour)
{
    switch (colour) {
    case ConsoleColour::grey: return "\x1b[90m";
    case ConsoleColour::green: return "\x1b[32m";
    case ConsoleColour::yellow: return "\x1b[33m";
    case ConsoleColour::brightRed: return "\x1b[91m";
    case ConsoleColour::normal: break;
    }
    // Reached for normal, and for a value outside the enumeration.
    return "\x1b[0m";
}

void setConsoleColour(std::FILE* stream, ConsoleColour colour)
{
    if (::isatty(::fileno(stream)))
        std::fputs(consoleColourSequence(colour), stream);
}

} // namespace vemo::system::util::detail
