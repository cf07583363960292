// Configuration records read through the codec's member tables (json_record.h):
// members in table order, each by its rule's read(record, key, field), and the
// first one refused ends the record. The rules here read with parseConfigFieldWith,
// so a refused member logs why and "Field: key". Any thread.
//
//   VEMO_JSON_MEMBERS(Entry,
//       member("name", &Record::name, configValue),                  // required
//       member("size", &Record::size, configValue.orElse(1)),        // 1 when absent
//       member("pose", &Record::pose, configWith(parsePose).orKeep()),
//       member("limits", &Record::limits, configRecord),              // its own table
//       member("extra", &Record::extra, configValue).whenPresent())   // skipped when absent
//   parseConfigRecord(node, entry);
#pragma once

#include "system/codec/json_record.h"
#include "system/config/config_parsers.h"

#include <tuple>

namespace vemo::system::config {

template <typename T>
bool parseConfigRecord(const Json::Value& record, T& out);

// Reads a record through its own table; a function object for the ...With forms.
struct ConfigRecordParser {
    template <typename T>
    bool operator()(const Json::Value& node, T& out) const
    {
        return parseConfigRecord(node, out);
    }
};

namespace detail {
// What a member takes when its key is absent.
struct ConfigRequired {};
struct ConfigValueInit {};
struct ConfigKeepValue {};
} // namespace detail

template <typename Parser, typename Fallback = detail::ConfigRequired>
struct ConfigRule {
    Parser parser;
    Fallback fallback;

    template <typename F>
    bool read(const Json::Value& record, const char* key, F& field) const
    {
        if constexpr (std::is_same_v<Fallback, detail::ConfigRequired>)
            return parseConfigFieldWith(parser, key, record, field);
        else if constexpr (std::is_same_v<Fallback, detail::ConfigValueInit>)
            return parseConfigFieldWith(parser, key, record, field, F{});
        else if constexpr (std::is_same_v<Fallback, detail::ConfigKeepValue>)
            return parseConfigFieldWith(parser, key, record, field, field);
        else
            return parseConfigFieldWith(parser, key, record, field, F(fallback));
    }

    // Absent: the given value (converted to the field's type).
    template <typename V>
    constexpr ConfigRule<Parser, V> orElse(V value) const { return {parser, value}; }
    // Absent: the field type's value-initialised default.
    constexpr ConfigRule<Parser, detail::ConfigValueInit> orElse() const { return {parser, {}}; }
    // Absent: the field keeps what it holds.
    constexpr ConfigRule<Parser, detail::ConfigKeepValue> orKeep() const { return {parser, {}}; }
};

// The field type's own parser (parseConfigNode).
inline constexpr ConfigRule<ConfigNodeParser> configValue{};

// A nested record with a JsonMembers table of configuration rules.
inline constexpr ConfigRule<ConfigRecordParser> configRecord{};

// A parser of the field's type: bool (const Json::Value&, Field&).
template <typename Parser>
constexpr ConfigRule<Parser> configWith(Parser parser)
{
    return {parser, {}};
}

namespace detail {
template <typename T, typename Owner, typename Field, typename Rule>
bool readConfigMember(const Json::Value& record, T& out, const core::JsonMember<Owner, Field, Rule>& m)
{
    // As JsonCpp's find: a record that is neither an object nor null throws.
    if (m.onlyWhenPresent && core::findMember(record, m.key, m.keyLength) == nullptr)
        return true;
    return m.rule.read(record, m.key, out.*(m.field));
}
} // namespace detail

// A member list of its own, for a type whose JsonMembers table is its codec's.
template <typename T, typename... Members>
bool parseConfigMembers(const Json::Value& record, T& out, const std::tuple<Members...>& members)
{
    return std::apply([&](const auto&... m) { return (detail::readConfigMember(record, out, m) && ...); }, members);
}

template <typename T>
bool parseConfigRecord(const Json::Value& record, T& out)
{
    return parseConfigMembers(record, out, core::JsonMembers<T>::list);
}

} // namespace vemo::system::config
