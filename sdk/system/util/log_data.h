// One log record: built on the producer's thread, then shared read-only between
// the log queue and the appenders on the log worker thread.
#pragma once

#include "system/util/log_level.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Json { class Value; }

namespace vemo::system::util {

struct LogData {
    LogData();
    LogData(const std::string& source, LogLevel level);
    LogData(const std::string& source, LogLevel level, const char* text, size_t length);
    LogData(const std::string& source, LogLevel level, const char* text);
    LogData(const std::string& source, LogLevel level, const std::string& text);
    // Ownership of the value passes to the record.
    LogData(const std::string& source, LogLevel level, Json::Value* value);

    // Takes ownership; the text becomes the compact one-line JSON.
    void setJsonLog(Json::Value* value);
    // Throws std::runtime_error when the text is not JSON.
    void setJsonLogByStringOfJson(const char* text, size_t length);
    void setJsonLogByStringOfJson(const char* text);
    // A null text stores the empty text.
    void setStringLog(const char* text, size_t length);
    void setStringLog(const char* text);
    void setStringLog(const std::string& text);

    std::string logSource;
    LogLevel logLevel = LOG_LEVEL_DEBUG;
    std::string logTime;  // local time when the record was built, "2024-03-05T07:08:09.045"
    bool isJsonLog = false;
    std::shared_ptr<const Json::Value> jsonOfLog;  // the shared null value for text records
    std::string stringOfLog;
};

// The one null JSON value that every text record points at.
const std::shared_ptr<const Json::Value>& sharedNullJsonValue();

} // namespace vemo::system::util
