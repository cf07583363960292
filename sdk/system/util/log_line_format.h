// The text of a log line as the console and file appenders write it:
// "[time] [source] [TAG] text\n". Log worker thread; no shared state.
#pragma once

#include "system/util/log_data.h"

#include <cstddef>
#include <string>

namespace vemo::system::util {

// Longest prefix an encrypted line carries; longer ones are cut.
constexpr std::size_t maxLogLinePrefixLength = 254;

// "[time] [source] [TAG] ".
std::string formatLogLinePrefix(const LogData& record);
std::string formatLogLine(const LogData& record);

} // namespace vemo::system::util
