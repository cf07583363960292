// Builds configuration JSON back from typed values, and the comments that may be
// attached to written configuration. A type joins the list and child writers
// through an overload `Json::Value toConfigJson(const T&)` in its own namespace.
// Any thread.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::system::config {

Json::Value toConfigJson(bool value);
Json::Value toConfigJson(const std::string& value);
Json::Value toConfigJson(const char* value);
Json::Value toConfigJson(std::int32_t value);
Json::Value toConfigJson(std::uint16_t value);
Json::Value toConfigJson(float value);
Json::Value toConfigJson(double value);
// Integers beyond 32 bits are written as decimal text: 2147483648 => "2147483648".
Json::Value toConfigJson(std::int64_t value);
Json::Value toConfigJson(std::uint64_t value);

template <typename T>
Json::Value toConfigJson(const std::vector<T>& values)
{
    Json::Value array(Json::arrayValue);
    for (const auto& value : values)
        array.append(toConfigJson(value));
    return array;
}

// Replaces any old member of that key.
template <typename T>
void setConfigChild(const std::string& key, const T& value, Json::Value& node)
{
    node[key] = toConfigJson(value);
}

// At least two characters, "//" or "/*".
bool isConfigComment(const std::string& text);
// Single line: "note" => "// note". Otherwise "note" => "//\n// note", "" => "//\n".
std::string toConfigComment(const std::string& text, bool singleLine);

} // namespace vemo::system::config
