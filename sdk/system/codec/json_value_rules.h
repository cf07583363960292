// Member rules beyond those of json_record.h that several value families share.
// Include only from a codec's .cpp; pure functions, any thread.
#pragma once

#include "system/codec/json_record.h"

namespace vemo::core {

// A boolean replaced only by a JSON true/false; anything else keeps the default.
struct JsonBoolOnly {
    Json::Value encode(bool value) const { return Json::Value(value); }
    void decode(const Json::Value& json, bool& value) const {
        if (json.isBool()) {
            value = json.asBool();
        }
    }
    template <typename F>
    bool fits(const Json::Value& json) const { return json.isBool(); }
};

// A text replaced only by a JSON string; anything else keeps the default.
struct JsonStringOnly {
    Json::Value encode(const std::string& value) const { return Json::Value(value); }
    void decode(const Json::Value& json, std::string& value) const {
        if (json.isString()) {
            value = json.asString();
        }
    }
    template <typename F>
    bool fits(const Json::Value& json) const { return json.isString(); }
};

// An optional integer set only from a JSON number, read with asInt().
struct JsonIntIfNumber {
    Json::Value encode(int32_t value) const { return Json::Value(value); }
    void decode(const Json::Value& json, int32_t& value) const { value = json.asInt(); }
    template <typename F>
    bool fits(const Json::Value& json) const { return json.isNumeric(); }
};

// An optional set whenever its key is present, whatever the JSON type.
struct JsonWheneverPresent {
    template <typename F>
    Json::Value encode(const F& value) const { return toJson(value); }
    template <typename F>
    void decode(const Json::Value& json, F& value) const { value = fromJson<F>(json); }
    template <typename F>
    bool fits(const Json::Value&) const { return true; }
};

inline constexpr JsonBoolOnly boolOnly{};
inline constexpr JsonStringOnly stringOnly{};
inline constexpr JsonIntIfNumber intIfNumber{};
inline constexpr JsonWheneverPresent wheneverPresent{};

} // namespace vemo::core
