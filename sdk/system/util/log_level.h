// Log levels and their line tags, shared by loggers, the log manager and every
// appender. Plain constants; any thread.
#pragma once

#include <cstdint>

namespace vemo::system::util {

using LogLevel = int32_t;
constexpr LogLevel LOG_LEVEL_DEBUG = 0;
constexpr LogLevel LOG_LEVEL_INFO = 1;
constexpr LogLevel LOG_LEVEL_WARN = 2;
constexpr LogLevel LOG_LEVEL_ERROR = 3;
constexpr LogLevel LOG_LEVEL_FATAL = 4;

// "DBUG", "INFO", "WARN", "ERRO", "FATL"; any other value reads "DBUG".
inline const char* logLevelTag(LogLevel level)
{
    static const char* const tags[] = {"DBUG", "INFO", "WARN", "ERRO", "FATL"};
    return (level >= LOG_LEVEL_DEBUG && level <= LOG_LEVEL_FATAL) ? tags[level] : tags[0];
}

} // namespace vemo::system::util
