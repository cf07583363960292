// JSON form of a log record (vemo::system::util::LogData) and of the level words it
// uses: {"logSource", "logLevel": word, "isJsonLog", then "jsonOfLog" or "stringOfLog"}.
// Pure functions, any thread; errors are exceptions.
#pragma once

#include "system/codec/json_codec.h"
#include "system/util/log_data.h"
#include "system/util/log_level.h"

#include <json/json.h>

#include <string>

namespace vemo::system::util {

// "debug" .. "fatal"; std::runtime_error("unknown log level") outside 0..4.
std::string logLevelToJsonWord(LogLevel level);
// std::runtime_error("value of log level is not string") for a non-string, and
// "unknown log level" for any other word.
LogLevel logLevelFromJsonWord(const Json::Value& json);

} // namespace vemo::system::util

// The decoded record's time text is the time of decoding.
VEMO_DECLARE_JSON_CODEC(vemo::system::util::LogData)
