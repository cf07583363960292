/*
 * Builds the prefix in one buffer, then appends text and newline to it.
 */
#include "system/util/log_line_format.h"

namespace vemo::system::util {

std::string formatLogLinePrefix(const LogData& record)
{
    std::string prefix;
    // Punctuation and tag need 1 + 3 + 3 + 4 + 2 = 13, within the 16.
    prefix.reserve(record.logTime.size() + record.logSource.size() + 16);
    prefix.append("[").append(record.logTime).append("] [").append(record.logSource).append("] [");
    prefix.append(logLevelTag(record.logLevel)).append("] ");
    return prefix;
}

std::string formatLogLine(const LogData& record)
{
    return formatLogLinePrefix(record).append(record.stringOfLog).append("\n");
}

} // namespace vemo::system::util
