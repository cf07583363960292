// Filter settings shared by every appender and by the log manager's global
// filter: a least level and exclude/include source patterns. A plain value.
#pragma once

#include "system/util/log_level.h"

#include <string>
#include <vector>

namespace vemo::system::util {

struct LogAppenderConfig {
    LogLevel logLevel = LOG_LEVEL_INFO;
    std::vector<std::string> excludeLogSources;
    std::vector<std::string> includeLogSources;
};

} // namespace vemo::system::util
