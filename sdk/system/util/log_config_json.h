// Reading and writing the JSON form of the log configuration. Parsers report refusals
// on "vemo.system.config" and return false, leaving the target partly filled; writers
// throw std::invalid_argument("invalid log level") for a level outside 0..4. Any thread.
#pragma once

#include "system/util/log_config.h"
#include "system/util/log_level.h"

#include <json/json.h>

namespace vemo::system::util {

// A string equal to "debug", "info", "warn", "error" or "fatal"; reports nothing.
bool parseLogLevel(const Json::Value& node, LogLevel& out);
bool parseGlobalLogConfig(const Json::Value& node, LogAppenderConfig& out);
bool parseFileLogAppenderConfig(const Json::Value& node, FileLogAppenderConfig& out);
bool parseDiagnosisPublisherConfig(const Json::Value& node, DiagnosisPublisherConfig& out);
bool parseLogConfig(const Json::Value& node, LogConfig& out);

// LogLevel is a plain integer, so its writer has a name of its own.
Json::Value logLevelToConfigJson(LogLevel level);
Json::Value toConfigJson(const LogAppenderConfig& config);
Json::Value toConfigJson(const FileLogAppenderConfig& config);
Json::Value toConfigJson(const DiagnosisPublisherConfig& config);
Json::Value toConfigJson(const LogConfig& config);

} // namespace vemo::system::util
