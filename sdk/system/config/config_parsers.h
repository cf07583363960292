// Typed reading of JSON configuration: one parser per field type, each logging
// why a node was refused and returning false with the target unchanged. Record
// parsers are built from parseConfigField. Any thread.
// Kept apart from JsonCodec on purpose: a setting that does not read is reported
// and keeps its old value, where the codec throws or takes the default.
//
// A type joins the generic forms (children, arrays, fields) through an overload
// `bool parseConfigNode(const Json::Value&, T&)` in T's own namespace.
#pragma once

#include "system/config/config_report.h"
#include "system/uom/quantity.h"

#include <json/json.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace vemo::system::config {

bool parseConfigBool(const Json::Value& node, bool& out);
bool parseConfigString(const Json::Value& node, std::string& out);

namespace detail {
bool reportNotANumber(const Json::Value& node);
bool reportBadQuantity(const Json::Value& node);
bool reportOutOfRange(const Json::Value& node);

// A JSON number into T; reals truncate towards zero. False when out of range.
template <typename T>
bool numberFromJson(const Json::Value& node, T& out)
{
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_floating_point_v<T>) {
        const double value = node.asDouble();
        if (std::fabs(value) > static_cast<double>(Limits::max()))
            return false;
        out = static_cast<T>(value);
    } else if (node.isInt64()) {
        const Json::Int64 value = node.asInt64();
        if constexpr (std::is_unsigned_v<T>) {
            if (value < 0 || static_cast<std::uint64_t>(value) > Limits::max())
                return false;
        } else if (value < Limits::min() || value > Limits::max()) {
            return false;
        }
        out = static_cast<T>(value);
    } else if (node.isUInt64()) {
        const Json::UInt64 value = node.asUInt64();
        if (value > static_cast<std::make_unsigned_t<T>>(Limits::max()))
            return false;
        out = static_cast<T>(value);
    } else {
        // A real: 2^digits is exact as a double while max() may round up to it
        // (2^64 for uint64_t), so the upper bound is open.
        const double value = std::trunc(node.asDouble());
        if (!(value >= static_cast<double>(Limits::min()) && value < std::ldexp(1.0, Limits::digits)))
            return false;
        out = static_cast<T>(value);
    }
    return true;
}
} // namespace detail

// A number, or a text with units ("0.35m", "1500 mm") read by the uom subsystem.
template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>
bool parseConfigNumber(const Json::Value& node, T& out)
{
    if (node.isString()) {
        if (!uom::parseQuantity(node.asString(), out))
            return detail::reportBadQuantity(node);
        return true;
    }
    if (!node.isNumeric())
        return detail::reportNotANumber(node);
    T value{};
    if (!detail::numberFromJson(node, value))
        return detail::reportOutOfRange(node);
    out = value;
    return true;
}

// Keeps a default argument from taking part in deducing T ("abc" for a string).
template <typename T>
struct NonDeduced {
    using type = T;
};
template <typename T>
using NonDeducedT = typename NonDeduced<T>::type;

// T's own parser.
inline bool parseConfigNode(const Json::Value& node, bool& out) { return parseConfigBool(node, out); }
inline bool parseConfigNode(const Json::Value& node, std::string& out) { return parseConfigString(node, out); }
template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>
bool parseConfigNode(const Json::Value& node, T& out)
{
    return parseConfigNumber(node, out);
}
template <typename T>
bool parseConfigNode(const Json::Value& node, std::vector<T>& out);

// Calls T's own parser; a function object for the ...With forms.
struct ConfigNodeParser {
    template <typename T>
    bool operator()(const Json::Value& node, T& out) const
    {
        return parseConfigNode(node, out);
    }
};

// Null gives an empty list; elements read before a refused one stay in out.
template <typename T, typename Parser>
bool parseConfigArrayWith(Parser parser, const Json::Value& node, std::vector<T>& out)
{
    if (!node.isNull() && !node.isArray())
        return reportParseError(node, "Failed to parse array: config node is not a JSON array");
    out.clear();
    for (Json::ArrayIndex i = 0; i < node.size(); ++i) {
        T element{};
        if (!parser(node[i], element))
            return false;
        out.push_back(std::move(element));
    }
    return true;
}

template <typename T>
bool parseConfigArray(const Json::Value& node, std::vector<T>& out)
{
    return parseConfigArrayWith(ConfigNodeParser{}, node, out);
}

template <typename T>
bool parseConfigNode(const Json::Value& node, std::vector<T>& out)
{
    return parseConfigArray(node, out);
}

namespace detail {
bool checkRecordNode(const std::string& key, const Json::Value& node);
bool reportChildNotFound(const std::string& key, const Json::Value& node);
bool reportField(const std::string& key, const Json::Value& node);
} // namespace detail

// Required child: a missing member is parsed as null (records with defaults
// accept it), else refused with "Child `key' not found".
template <typename T, typename Parser>
bool parseConfigChildWith(Parser parser, const std::string& key, const Json::Value& node, T& out)
{
    if (!detail::checkRecordNode(key, node))
        return false;
    if (const Json::Value* member = node.find(key.data(), key.data() + key.size()))
        return parser(*member, out);
    if (parser(Json::Value::nullSingleton(), out))
        return true;
    return detail::reportChildNotFound(key, node);
}

// Optional child: a missing member takes the default; a null member is parsed.
template <typename T, typename Parser>
bool parseConfigChildWith(Parser parser, const std::string& key, const Json::Value& node, T& out,
                          const NonDeducedT<T>& defaultValue)
{
    if (!detail::checkRecordNode(key, node))
        return false;
    if (const Json::Value* member = node.find(key.data(), key.data() + key.size()))
        return parser(*member, out);
    out = defaultValue;
    return true;
}

template <typename T>
bool parseConfigChild(const std::string& key, const Json::Value& node, T& out)
{
    return parseConfigChildWith(ConfigNodeParser{}, key, node, out);
}

template <typename T>
bool parseConfigChild(const std::string& key, const Json::Value& node, T& out, const NonDeducedT<T>& defaultValue)
{
    return parseConfigChildWith(ConfigNodeParser{}, key, node, out, defaultValue);
}

// One field of a record: the child forms above, plus "Field: key" on failure.
// Chain them with && so that the first refused field ends the record.
template <typename T, typename Parser, typename... Default>
bool parseConfigFieldWith(Parser parser, const std::string& key, const Json::Value& record, T& out,
                          const Default&... defaultValue)
{
    static_assert(sizeof...(Default) <= 1, "at most one default");
    if (parseConfigChildWith(parser, key, record, out, defaultValue...))
        return true;
    return detail::reportField(key, record);
}

template <typename T, typename... Default>
bool parseConfigField(const std::string& key, const Json::Value& record, T& out, const Default&... defaultValue)
{
    return parseConfigFieldWith(ConfigNodeParser{}, key, record, out, defaultValue...);
}

} // namespace vemo::system::config
