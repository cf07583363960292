/*
 * Builds log records and keeps the flag, the JSON value and the text in step. Each constructor
 * that takes content first delegates to the source-and-level one, which stamps the time and points
 * at the shared null value, then hands its content to a setter. JSON input ends in setJsonLog and
 * text input in the setStringLog that takes a length, so either kind can replace the other on an
 * existing record.
 */
#include "system/util/log_data.h"

#include "system/util/iso_time.h"
#include "system/util/json_text.h"

#include <json/json.h>

#include <cstring>
#include <stdexcept>

namespace vemo::system::util {

const std::shared_ptr<const Json::Value>& sharedNullJsonValue()
{
    // No control block: copies cost no reference count traffic between producers.
    static const Json::Value nullValue;
    // Aliasing an empty owner gives a non-null pointer with a use count of 0, so nothing tries to
    // delete the static value.
    static const std::shared_ptr<const Json::Value> pointer(std::shared_ptr<void>(), &nullValue);
    return pointer;
}

LogData::LogData() : LogData("", LOG_LEVEL_DEBUG) {}

LogData::LogData(const std::string& source, LogLevel level)
    : logSource(source), logLevel(level), logTime(formatLocalTimeIso8601()), jsonOfLog(sharedNullJsonValue())
{
}

LogData::LogData(const std::string& source, LogLevel level, const char* text, size_t length)
    : LogData(source, level)
{
    setStringLog(text, length);
}

LogData::LogData(const std::string& source, LogLevel level, const char* text)
    : LogData(source, level)
{
    setStringLog(text);
}

LogData::LogData(const std::string& source, LogLevel level, const std::string& text)
    : LogData(source, level)
{
    setStringLog(text);
}

LogData::LogData(const std::string& source, LogLevel level, Json::Value* value)
    : LogData(source, level)
{
    setJsonLog(value);
}

void LogData::setJsonLog(Json::Value* value)
{
    std::shared_ptr<const Json::Value> owned(value);
    if (!owned) {
        owned = sharedNullJsonValue();
    }
    // The text is made before `owned` is moved away; if this throws, the record keeps its former
    // content.
    stringOfLog = compactJsonText(*owned);
    jsonOfLog = std::move(owned);
    isJsonLog = true;
}

void LogData::setJsonLogByStringOfJson(const char* text, size_t length)
{
    auto value = std::make_unique<Json::Value>();
    std::string errors;
    const char* begin = text ? text : "";
    // Parsing fills a separate value, so a failure leaves the record unchanged and frees that
    // value.
    if (!parseJsonText(begin, begin + (text ? length : 0), *value, &errors))
        throw std::runtime_error("LogData::setJsonLogByStringOfJson(), parse failed: " + errors);
    setJsonLog(value.release());
}

void LogData::setJsonLogByStringOfJson(const char* text)
{
    setJsonLogByStringOfJson(text, text ? std::strlen(text) : 0);
}

void LogData::setStringLog(const char* text, size_t length)
{
    isJsonLog = false;
    jsonOfLog = sharedNullJsonValue();
    if (text)
        stringOfLog.assign(text, length);
    else
        stringOfLog.clear();
}

void LogData::setStringLog(const char* text)
{
    setStringLog(text, text ? std::strlen(text) : 0);
}

void LogData::setStringLog(const std::string& text)
{
    setStringLog(text.data(), text.size());
}

} // namespace vemo::system::util
