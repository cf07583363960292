/*
 * Checks which standard stream a log record is written to, how its line is laid out, and when
 * colour codes surround it. The first test captures both streams through files, where plain text
 * is expected. The second puts a pseudo-terminal behind one stream at a time through onTerminal
 * and compares the exact bytes that arrive. Expected lines are built from each record's own
 * logTime, so the tests do not depend on the clock.
 */
#include "system/util/console_log_appender.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace vemo::system::util {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStderr;
using ::testing::internal::GetCapturedStdout;

TEST(ConsoleLogAppender, debug_and_info_go_to_standard_output_the_rest_to_standard_error)
{
    ConsoleLogAppender appender(LOG_LEVEL_DEBUG);
    std::vector<std::shared_ptr<const LogData>> records;
    // Levels -1 and 9 lie outside the named ones. Both are tagged DBUG, yet -1 goes to standard
    // output and 9 to standard error, so the stream does not follow from the tag.
    for (LogLevel level : {-1, 0, 1, 2, 3, 4, 9})
        records.push_back(std::make_shared<LogData>("src", level, "text " + std::to_string(level)));
    CaptureStdout();
    CaptureStderr();
    for (const auto& r : records)
        appender.append(r);
    const std::string out = GetCapturedStdout();
    const std::string err = GetCapturedStderr();
    // Not a terminal: plain lines without colour codes.
    const auto line = [&](std::size_t i, const char* tag) {
        return "[" + records[i]->logTime + "] [src] [" + tag + "] " + records[i]->stringOfLog + "\n";
    };
    EXPECT_EQ(out, line(0, "DBUG") + line(1, "DBUG") + line(2, "INFO"));
    EXPECT_EQ(err, line(3, "WARN") + line(4, "ERRO") + line(5, "FATL") + line(6, "DBUG"));
}

// Runs the append with one standard stream's descriptor on a raw terminal and
// returns what the terminal received.
std::string onTerminal(std::FILE* stream, ConsoleLogAppender& appender, const std::shared_ptr<const LogData>& r)
{
    int master = -1, slave = -1;
    // Raw mode turns off output processing, which could otherwise turn each "\n" into "\r\n" and
    // break the exact comparison.
    termios raw{};
    ::cfmakeraw(&raw);
    if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0)
        return "no terminal";
    // Text still buffered from earlier output must leave through the old descriptor, or it would
    // show up on the terminal.
    std::fflush(stream);
    const int descriptor = ::fileno(stream);
    // The duplicate keeps the original destination open, so that it can be put back after the
    // append.
    const int saved = ::dup(descriptor);
    ::dup2(slave, descriptor);
    appender.append(r);
    // Has to come before the descriptor is restored: bytes still in the buffer would otherwise go
    // to the original stream and be missed here.
    std::fflush(stream);
    ::dup2(saved, descriptor);
    ::close(saved);
    ::close(slave);
    // The terminal may hand the colour code and the line over in separate reads.
    std::string received;
    pollfd ready{master, POLLIN, 0};
    char buffer[512];
    // Reading ends after 200 ms of silence, or when poll reports something other than input, such
    // as the hang-up after the slave was closed.
    while (::poll(&ready, 1, 200) > 0 && (ready.revents & POLLIN) != 0) {
        const ssize_t n = ::read(master, buffer, sizeof(buffer));
        if (n <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(master);
    return received;
}

TEST(ConsoleLogAppender, terminal_lines_are_coloured_by_level_and_reset_afterwards)
{
    ConsoleLogAppender appender(LOG_LEVEL_DEBUG);
    const auto info = std::make_shared<LogData>("src", LOG_LEVEL_INFO, "i");
    const auto warn = std::make_shared<LogData>("src", LOG_LEVEL_WARN, "w");
    const auto error = std::make_shared<LogData>("src", LOG_LEVEL_ERROR, "e");
    const auto debug = std::make_shared<LogData>("src", LOG_LEVEL_DEBUG, "d");
    const auto plain = [](const std::shared_ptr<const LogData>& r, const char* tag) {
        return "[" + r->logTime + "] [src] [" + tag + "] " + r->stringOfLog + "\n";
    };
    // Each call redirects only the stream expected for that level, so a record sent to the other
    // one would leave the terminal text empty. The reset code follows the newline.
    EXPECT_EQ(onTerminal(stdout, appender, info), "\x1b[32m" + plain(info, "INFO") + "\x1b[0m");
    EXPECT_EQ(onTerminal(stderr, appender, warn), "\x1b[33m" + plain(warn, "WARN") + "\x1b[0m");
    EXPECT_EQ(onTerminal(stderr, appender, error), "\x1b[91m" + plain(error, "ERRO") + "\x1b[0m");
    EXPECT_EQ(onTerminal(stdout, appender, debug), "\x1b[90m" + plain(debug, "DBUG") + "\x1b[0m");
}

} // namespace
} // namespace vemo::system::util
