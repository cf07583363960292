/*
 * Turns typed values into JSON and plain text into comment text. The argument's type picks the
 * overload, and the header's list and child writers go through the same overloads. Both comment
 * functions work on strings alone and attach nothing to a JSON value.
 */
#include "system/config/config_writers.h"

#include "system/codec/json_codec.h"

#include <limits>

namespace vemo::system::config {

Json::Value toConfigJson(bool value) { return Json::Value(value); }
Json::Value toConfigJson(const std::string& value) { return Json::Value(value); }
// Without this overload a string literal would convert to bool rather than to std::string.
Json::Value toConfigJson(const char* value) { return Json::Value(value); }
Json::Value toConfigJson(std::int32_t value) { return Json::Value(value); }
Json::Value toConfigJson(std::uint16_t value) { return Json::Value(static_cast<Json::Int>(value)); }
Json::Value toConfigJson(float value) { return core::jsonNumber(value); }
Json::Value toConfigJson(double value) { return Json::Value(value); }

Json::Value toConfigJson(std::int64_t value)
{
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
        return Json::Value(static_cast<Json::Int>(value));
    return Json::Value(std::to_string(value));
}

Json::Value toConfigJson(std::uint64_t value)
{
    // The limit is the unsigned one: 4294967295 stays a number and 4294967296 becomes text, while
    // the signed overload already switches at 2147483648.
    if (value <= std::numeric_limits<std::uint32_t>::max())
        return Json::Value(static_cast<Json::UInt>(value));
    return Json::Value(std::to_string(value));
}

bool isConfigComment(const std::string& text)
{
    return text.size() >= 2 && text[0] == '/' && (text[1] == '/' || text[1] == '*');
}

std::string toConfigComment(const std::string& text, bool singleLine)
{
    if (singleLine)
        return text.empty() || isConfigComment(text) ? text : "// " + text;
    // Text already in this form passes through, so applying the function twice adds nothing.
    if (text.compare(0, 3, "//\n") == 0)
        return text;
    // Leading blanks do not hide a marker: "  // a" gives "//\n  // a", and text of blanks alone
    // gets no second marker.
    const auto first = text.find_first_not_of(" \t\n\v\f\r");
    const bool needsMarker = first != std::string::npos && !isConfigComment(text.substr(first));
    return "//\n" + (needsMarker ? "// " + text : text);
}

} // namespace vemo::system::config
