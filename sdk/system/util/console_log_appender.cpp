/*
 * Turns a log record into a coloured console line: its level picks the stream and the colour, and
 * the colour is reset once the text is out.
 */
#include "system/util/console_log_appender.h"

#include "system/util/detail/console_colour.h"
#include "system/util/log_line_format.h"

#include <cstdio>

namespace vemo::system::util {

namespace {

detail::ConsoleColour colourOf(LogLevel level)
{
    switch (level) {
    case LOG_LEVEL_INFO: return detail::ConsoleColour::green;
    case LOG_LEVEL_WARN: return detail::ConsoleColour::yellow;
    case LOG_LEVEL_ERROR:
    case LOG_LEVEL_FATAL: return detail::ConsoleColour::brightRed;
    // A level without a case above comes out grey.
    default: return detail::ConsoleColour::grey;
    }
}

} // namespace

ConsoleLogAppender::ConsoleLogAppender(LogLevel level) : LogAppender(level) {}

ConsoleLogAppender::~ConsoleLogAppender() = default;

void ConsoleLogAppender::append(const std::shared_ptr<const LogData>& record)
{
    std::FILE* stream = record->logLevel < LOG_LEVEL_WARN ? stdout : stderr;
    detail::setConsoleColour(stream, colourOf(record->logLevel));
    const std::string line = formatLogLine(*record);
    // Written by length, so a percent sign or a zero byte in the message goes out as it is.
    std::fwrite(line.data(), 1, line.size(), stream);
    detail::setConsoleColour(stream, detail::ConsoleColour::normal);
}

} // namespace vemo::system::util
