// The one JSON codec of every robot value: toJson / fromJson dispatch to
// JsonCodec<T>, which each value type specialises (see json_record.h for the
// member-table helpers). Pure functions, any thread.
#pragma once

#include <json/json.h>

#include <boost/optional.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vemo::core {

// A float as the number of its shortest decimal (0.6f => 0.6, not its binary
// value 0.60000002384185791), which a writer of the shortest text of each
// number (system/util/json_text.h) writes as "0.6"; it reads back as the same float.
Json::Value jsonNumber(float value);

// Deliberately undefined: a type without a codec does not compile.
template <typename T, typename Enable = void>
struct JsonCodec;

template <typename T>
Json::Value toJson(const T& value) {
    return JsonCodec<T>::encode(value);
}

template <typename T>
T fromJson(const Json::Value& json) {
    return JsonCodec<T>::decode(json);
}

// Whether a present member may set an optional of T: integers need isInt(),
// booleans a JSON true/false; everything else is converted as it comes.
template <typename T>
struct JsonOptionalFit {
    static bool fits(const Json::Value&) { return true; }
};
template <>
struct JsonOptionalFit<int32_t> {
    static bool fits(const Json::Value& json) { return json.isInt(); }
};
template <>
struct JsonOptionalFit<bool> {
    static bool fits(const Json::Value& json) { return json.isBool(); }
};

} // namespace vemo::core

// Declares the codec of one type; use at global scope with the qualified name,
// e.g. VEMO_DECLARE_JSON_CODEC(vemo::core::Pose) after the type's namespace.
#define VEMO_DECLARE_JSON_CODEC(...)                                 \
    template <>                                                      \
    struct vemo::core::JsonCodec<__VA_ARGS__> {                      \
        static Json::Value encode(const __VA_ARGS__& value);         \
        static __VA_ARGS__ decode(const Json::Value& json);          \
    };

VEMO_DECLARE_JSON_CODEC(bool)
VEMO_DECLARE_JSON_CODEC(int32_t)
VEMO_DECLARE_JSON_CODEC(uint32_t)
VEMO_DECLARE_JSON_CODEC(int64_t)   // decimal text
VEMO_DECLARE_JSON_CODEC(uint64_t)  // decimal text
VEMO_DECLARE_JSON_CODEC(float)
VEMO_DECLARE_JSON_CODEC(double)
VEMO_DECLARE_JSON_CODEC(std::string)
VEMO_DECLARE_JSON_CODEC(Json::Value)
VEMO_DECLARE_JSON_CODEC(std::vector<uint8_t>)  // blob: run-length packed, then base64

namespace vemo::core {

// An array, one element per item; [] when empty. Null, scalars and {} decode
// as empty; JsonCpp refuses an object with members.
template <typename T>
struct JsonCodec<std::vector<T>> {
    static Json::Value encode(const std::vector<T>& items) {
        Json::Value out(Json::arrayValue);
        for (const T& item : items) {
            out.append(toJson(item));
        }
        return out;
    }
    static std::vector<T> decode(const Json::Value& json) {
        std::vector<T> out;
        const Json::ArrayIndex count = json.size();
        out.reserve(count);
        for (Json::ArrayIndex i = 0; i < count; ++i) {
            out.push_back(fromJson<T>(json[i]));
        }
        return out;
    }
};

// An object keyed by the string; null when empty. JsonCpp refuses anything but
// an object or null.
template <typename T>
struct JsonCodec<std::map<std::string, T>> {
    static Json::Value encode(const std::map<std::string, T>& entries) {
        Json::Value out;
        for (const auto& entry : entries) {
            out[entry.first] = toJson(entry.second);
        }
        return out;
    }
    static std::map<std::string, T> decode(const Json::Value& json) {
        std::map<std::string, T> out;
        for (const std::string& name : json.getMemberNames()) {
            out[name] = fromJson<T>(json[name]);
        }
        return out;
    }
};

// Parses a member name of an int-keyed map: base-10 digits with an optional
// sign, truncated to 32 bits; false for anything else.
bool parseIntMapKey(const std::string& name, int32_t& key);
std::string formatIntMapKey(int32_t key);

// Decimal text as the uint64_t codec reads it, except that a leading '-' wraps
// modulo 2^64 ("-1" is the largest value), the form older peers' readers accept.
uint64_t decodeWrappingUInt64Text(const Json::Value& json);

// An object keyed by the decimal text of the int; anything but an object
// decodes as empty, and names that are not integers are skipped.
template <typename T>
struct JsonCodec<std::map<int32_t, T>> {
    static Json::Value encode(const std::map<int32_t, T>& entries) {
        Json::Value out;
        for (const auto& entry : entries) {
            out[formatIntMapKey(entry.first)] = toJson(entry.second);
        }
        return out;
    }
    static std::map<int32_t, T> decode(const Json::Value& json) {
        std::map<int32_t, T> out;
        if (!json.isObject()) {
            return out;
        }
        for (auto it = json.begin(); it != json.end(); ++it) {
            int32_t key = 0;
            if (parseIntMapKey(it.name(), key)) {
                out[key] = fromJson<T>(*it);
            }
        }
        return out;
    }
};

// Standalone optional: unset is null. As a record member the key is skipped
// instead (json_record.h).
template <typename T>
struct JsonCodec<boost::optional<T>> {
    static Json::Value encode(const boost::optional<T>& value) {
        return value ? toJson(*value) : Json::Value();
    }
    static boost::optional<T> decode(const Json::Value& json) {
        // Holding a value from the start keeps GCC's uninitialised-use check quiet.
        const bool set = !json.isNull() && JsonOptionalFit<T>::fits(json);
        return boost::make_optional(set, set ? fromJson<T>(json) : T{});
    }
};

} // namespace vemo::core
