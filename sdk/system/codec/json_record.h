// Member tables for record codecs: a value type lists its members once and one
// encoder and one decoder walk the list. Include only from the .cpp that defines
// a codec, or from a header whose tables stand beside their types (the diagnosis
// records). Pure functions, any thread.
//
// Worked example (a record in vemo::features::demo):
//
//   // demo_status.h
//   namespace vemo::features::demo {
//   enum class DemoMode : int32_t { idle = 0, busy = 1 };
//   struct DemoStatus {
//       std::string name;                 // string
//       uint64_t id = 0;                  // 64-bit: decimal text
//       uint64_t timestamp = 0;           // sent as an unsigned integer (low 32 bits)
//       DemoMode mode = DemoMode::idle;   // word
//       int32_t level = 0;                // read only when the key is present
//       boost::optional<int32_t> retries; // key only when set; read when isInt()
//       std::vector<vemo::core::Pose> poses;
//   };
//   } // namespace vemo::features::demo
//   VEMO_DECLARE_JSON_CODEC(vemo::features::demo::DemoStatus)
//
//   // demo_status.cpp
//   #include "system/codec/json_record.h"
//   using vemo::features::demo::DemoStatus;
//   namespace {
//   constexpr vemo::core::JsonWord modeWordList[] = {{0, "idle"}, {1, "busy"}};
//   constexpr vemo::core::JsonWordTable modeWords(modeWordList, vemo::core::JsonWordRule::strict);
//   }
//   VEMO_JSON_RECORD(DemoStatus,
//       member("name", &DemoStatus::name),
//       member("id", &DemoStatus::id),
//       member("timestamp", &DemoStatus::timestamp, timestampAsUInt),
//       member("mode", &DemoStatus::mode, words(modeWords)),
//       member("level", &DemoStatus::level).whenPresent(),
//       member("retries", &DemoStatus::retries),
//       member("poses", &DemoStatus::poses))
//
// Rules besides the member type's own codec: timestampAsUInt, enumAsInt,
// numberOnly (an optional number that ignores non-numbers), words(table),
// flagWords(table); a struct with encode / decode / fits like those below is a
// rule too. An enum's own codec: VEMO_JSON_CODEC_FROM_RULE(Type, words(table)).
// Private members: the type befriends vemo::core::JsonMembers<Type>.
// Records with logic of their own write encode / decode by hand, using
// findMember / memberOrNull and toJson / fromJson for the plain parts.
#pragma once

#include "system/codec/json_codec.h"
#include "system/codec/json_word_table.h"

#include <string>
#include <tuple>
#include <type_traits>

namespace vemo::core {

// Specialised per record (VEMO_JSON_RECORD): `static constexpr auto list`.
template <typename T>
struct JsonMembers;

// nullptr when absent; JsonCpp refuses a source that is not an object or null.
inline const Json::Value* findMember(const Json::Value& json, const char* key, size_t length) {
    return json.find(key, key + length);
}
inline const Json::Value* findMember(const Json::Value& json, const char* key) {
    return findMember(json, key, std::char_traits<char>::length(key));
}
// The member, or null when absent; never inserts into the source.
inline const Json::Value& memberOrNull(const Json::Value& json, const char* key) {
    const Json::Value* found = findMember(json, key);
    return found != nullptr ? *found : Json::Value::nullSingleton();
}

// The member type's own codec.
struct JsonByCodec {
    // Only for types with a codec, so a caller can ask whether one exists.
    template <typename F>
    auto encode(const F& value) const -> decltype(JsonCodec<F>::encode(value)) { return toJson(value); }
    template <typename F>
    void decode(const Json::Value& json, F& value) const { value = fromJson<F>(json); }
    template <typename F>
    bool fits(const Json::Value& json) const { return JsonOptionalFit<F>::fits(json); }
};

// A 64-bit timestamp sent as an unsigned integer: low 32 bits out, zero-extended in.
struct JsonTimestampUInt {
    Json::Value encode(uint64_t value) const { return Json::Value(static_cast<uint32_t>(value)); }
    void decode(const Json::Value& json, uint64_t& value) const { value = json.asUInt(); }
    template <typename F>
    bool fits(const Json::Value&) const { return true; }
};

// An enumeration sent as its integer value, read without a range check.
struct JsonEnumInt {
    template <typename E>
    Json::Value encode(E value) const { return Json::Value(static_cast<int32_t>(value)); }
    template <typename E>
    void decode(const Json::Value& json, E& value) const { value = static_cast<E>(json.asInt()); }
    template <typename F>
    bool fits(const Json::Value& json) const { return json.isInt(); }
};

// An optional number that ignores a present non-number.
struct JsonNumberOnly {
    Json::Value encode(float value) const { return vemo::core::jsonNumber(value); }
    template <typename F>
    Json::Value encode(F value) const { return Json::Value(static_cast<double>(value)); }
    template <typename F>
    void decode(const Json::Value& json, F& value) const { value = static_cast<F>(json.asDouble()); }
    template <typename F>
    bool fits(const Json::Value& json) const { return json.isNumeric(); }
};

struct JsonWords {
    const JsonWordTable* table;
    template <typename E>
    Json::Value encode(E value) const { return table->encode(static_cast<int32_t>(value)); }
    template <typename E>
    void decode(const Json::Value& json, E& value) const { value = static_cast<E>(table->decode(json)); }
    template <typename F>
    bool fits(const Json::Value&) const { return true; }
};

struct JsonFlagWords {
    const JsonFlagWordTable* table;
    template <typename F>
    Json::Value encode(F flags) const { return table->encode(static_cast<uint32_t>(flags)); }
    template <typename F>
    void decode(const Json::Value& json, F& flags) const { flags = static_cast<F>(table->decode(json)); }
    template <typename F>
    bool fits(const Json::Value&) const { return true; }
};

inline constexpr JsonTimestampUInt timestampAsUInt{};
inline constexpr JsonEnumInt enumAsInt{};
inline constexpr JsonNumberOnly numberOnly{};
constexpr JsonWords words(const JsonWordTable& table) { return JsonWords{&table}; }
constexpr JsonFlagWords flagWords(const JsonFlagWordTable& table) { return JsonFlagWords{&table}; }

template <typename Owner, typename Field, typename Rule>
struct JsonMember {
    const char* key;
    size_t keyLength;
    Field Owner::*field;
    Rule rule;
    bool onlyWhenPresent;

    // Read only when the key exists (a present null counts); else the default stays.
    constexpr JsonMember whenPresent() const { return {key, keyLength, field, rule, true}; }
};

template <typename Owner, typename Field, typename Rule = JsonByCodec>
constexpr JsonMember<Owner, Field, Rule> member(const char* key, Field Owner::*field, Rule rule = Rule{}) {
    return {key, std::char_traits<char>::length(key), field, rule, false};
}

namespace detail {

template <typename T>
struct IsJsonOptional : std::false_type {};
template <typename T>
struct IsJsonOptional<boost::optional<T>> : std::true_type {};

template <typename T, typename Owner, typename Field, typename Rule>
void encodeMember(Json::Value& out, const T& value, const JsonMember<Owner, Field, Rule>& m) {
    const Field& field = value.*(m.field);
    if constexpr (IsJsonOptional<Field>::value) {
        if (field) {
            out[m.key] = m.rule.encode(*field);
        }
    } else {
        out[m.key] = m.rule.encode(field);
    }
}

template <typename T, typename Owner, typename Field, typename Rule>
void decodeMember(const Json::Value& json, T& value, const JsonMember<Owner, Field, Rule>& m) {
    Field& field = value.*(m.field);
    const Json::Value* found = findMember(json, m.key, m.keyLength);
    if constexpr (IsJsonOptional<Field>::value) {
        using Inner = typename Field::value_type;
        if (found != nullptr && m.rule.template fits<Inner>(*found)) {
            Inner inner{};
            m.rule.decode(*found, inner);
            field = inner;
        }
    } else if (found != nullptr) {
        m.rule.decode(*found, field);
    } else if (!m.onlyWhenPresent) {
        m.rule.decode(Json::Value::nullSingleton(), field);
    }
}

} // namespace detail

// Null until the first key is written, so a record whose members are all unset
// optionals encodes as null.
template <typename T>
Json::Value encodeRecord(const T& value) {
    Json::Value out;
    std::apply([&](const auto&... m) { (detail::encodeMember(out, value, m), ...); },
               JsonMembers<T>::list);
    return out;
}

// Starts from the default value; members with other names are ignored.
// GCC's optimiser warns falsely that an unset boost::optional member is read
// uninitialised when the record is returned.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <typename T>
T decodeRecord(const Json::Value& json) {
    T value{};
    std::apply([&](const auto&... m) { (detail::decodeMember(json, value, m), ...); },
               JsonMembers<T>::list);
    return value;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The codec of a record whose member table stands beside its type in a header:
// template <> struct JsonCodec<Type> : JsonRecordCodec<Type> {};
template <typename T>
struct JsonRecordCodec {
    static Json::Value encode(const T& value) { return encodeRecord(value); }
    static T decode(const Json::Value& json) { return decodeRecord<T>(json); }
};

} // namespace vemo::core

// Defines the member table alone, for a codec with logic of its own that still
// calls encodeRecord / decodeRecord. Global scope; member names and rules are
// found in vemo::core unqualified, and the list may name the type as Record.
#define VEMO_JSON_MEMBERS(Type, ...)                                                  \
    template <>                                                                       \
    struct vemo::core::JsonMembers<Type> {                                            \
        using Record = Type;                                                          \
        static constexpr auto list = std::make_tuple(__VA_ARGS__);                    \
    };

// Defines the member table and the codec declared by VEMO_DECLARE_JSON_CODEC.
#define VEMO_JSON_RECORD(Type, ...)                                                   \
    VEMO_JSON_MEMBERS(Type, __VA_ARGS__)                                              \
    Json::Value vemo::core::JsonCodec<Type>::encode(const Type& value) {              \
        return vemo::core::encodeRecord(value);                                       \
    }                                                                                 \
    Type vemo::core::JsonCodec<Type>::decode(const Json::Value& json) {               \
        return vemo::core::decodeRecord<Type>(json);                                  \
    }

// Defines a declared codec from one rule, e.g. an enum's word table.
#define VEMO_JSON_CODEC_FROM_RULE(Type, rule)                                         \
    Json::Value vemo::core::JsonCodec<Type>::encode(const Type& value) {              \
        return (rule).encode(value);                                                  \
    }                                                                                 \
    Type vemo::core::JsonCodec<Type>::decode(const Json::Value& json) {               \
        Type value{};                                                                 \
        (rule).decode(json, value);                                                   \
        return value;                                                                 \
    }
