/*
 * Converts a record to JSON and back, naming levels through one table used in both directions.
 * encode writes just the content member that isJsonLog selects, and decode reads that flag to pick
 * the setter, so the two must change together.
 */
#include "system/util/log_data_json.h"

#include <array>
#include <stdexcept>

namespace vemo::system::util {
namespace {

// The index is the level number: "warn" stands at 2, LOG_LEVEL_WARN. Reordering breaks both
// directions.
constexpr std::array<const char*, 5> kRecordLevelWords = {"debug", "info", "warn", "error", "fatal"};

} // namespace

std::string logLevelToJsonWord(LogLevel level)
{
    // Must precede the indexing: a level of -1 would turn into a huge size_t.
    if (level < LOG_LEVEL_DEBUG || level > LOG_LEVEL_FATAL)
        throw std::runtime_error("unknown log level");
    return kRecordLevelWords[static_cast<std::size_t>(level)];
}

LogLevel logLevelFromJsonWord(const Json::Value& json)
{
    if (!json.isString())
        throw std::runtime_error("value of log level is not string");
    const std::string word = json.asString();
    for (std::size_t i = 0; i < kRecordLevelWords.size(); ++i) {
        if (word == kRecordLevelWords[i])
            return static_cast<LogLevel>(i);
    }
    throw std::runtime_error("unknown log level");
}

} // namespace vemo::system::util

using vemo::system::util::LogData;

Json::Value vemo::core::JsonCodec<LogData>::encode(const LogData& record)
{
    Json::Value out(Json::objectValue);
    out["logSource"] = record.logSource;
    out["logLevel"] = vemo::system::util::logLevelToJsonWord(record.logLevel);
    out["isJsonLog"] = record.isJsonLog;
    if (record.isJsonLog)
        out["jsonOfLog"] = record.jsonOfLog ? *record.jsonOfLog : Json::Value();
    else
        out["stringOfLog"] = record.stringOfLog;
    return out;
}

LogData vemo::core::JsonCodec<LogData>::decode(const Json::Value& json)
{
    LogData record(json["logSource"].asString(), vemo::system::util::logLevelFromJsonWord(json["logLevel"]));
    // The setter takes ownership of this copy and rebuilds the record's text from it.
    if (json["isJsonLog"].asBool())
        record.setJsonLog(new Json::Value(json["jsonOfLog"]));
    else
        record.setStringLog(json["stringOfLog"].asString());
    return record;
}
