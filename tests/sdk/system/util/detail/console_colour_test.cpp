/*
 * Checks that colour codes are written to a terminal and left out for an ordinary file, and that
 * each tested colour has its exact escape sequence.
 */
#include "system/util/detail/console_colour.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <cstdio>

namespace vemo::system::util::detail {
namespace {

// Reads once and returns an empty string on failure or end of input. The writer must have flushed
// first, since a read from a silent open terminal blocks.
std::string drain(int descriptor)
{
    char buffer[256];
    const ssize_t n = ::read(descriptor, buffer, sizeof(buffer));
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

TEST(ConsoleColour, a_terminal_gets_escape_sequences_and_a_reset)
{
    int master = -1, slave = -1;
    // Default terminal settings are enough, as the text holds no newline for output processing to
    // change.
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    std::FILE* terminal = ::fdopen(slave, "w");
    ASSERT_NE(terminal, nullptr);
    setConsoleColour(terminal, ConsoleColour::yellow);
    std::fputs("warn", terminal);
    setConsoleColour(terminal, ConsoleColour::normal);
    std::fflush(terminal);
    EXPECT_EQ(drain(master), "\x1b[33mwarn\x1b[0m");
    // Closes the slave descriptor too, since fdopen handed it to the stream.
    std::fclose(terminal);
    ::close(master);
}

TEST(ConsoleColour, a_file_gets_no_escape_sequences)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    setConsoleColour(file, ConsoleColour::green);
    // The position counts buffered bytes as well, so 0 proves that nothing was written even
    // without a flush.
    EXPECT_EQ(std::ftell(file), 0);
    std::fclose(file);
}

TEST(ConsoleColour, sequences_match_the_level_colours)
{
    EXPECT_STREQ(consoleColourSequence(ConsoleColour::grey), "\x1b[90m");
    EXPECT_STREQ(consoleColourSequence(ConsoleColour::green), "\x1b[32m");
    EXPECT_STREQ(consoleColourSequence(ConsoleColour::brightRed), "\x1b[91m");
    EXPECT_STREQ(consoleColourSequence(ConsoleColour::normal), "\x1b[0m");
}

} // namespace
} // namespace vemo::system::util::detail
