// Typed values in metadata: a value is stored as the compact JSON text of its
// codec (core::toJson) with the writer's trailing line feed, which stays part
// of the stored text ("3\n", "[5,7]\n", "0.5\n"; a float is widened to double
// first). Reads parse with comments allowed and convert through the codec;
// any failure leaves the output as it was. Pure functions, any thread.
#pragma once

#include "core/metadata.h"
#include "core/vector2f.h"
#include "system/codec/json_codec.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vemo::core {

void setJson(Metadata& metadata, const std::string& key, const Json::Value& value);
// False, value unchanged, when the key is missing or its text does not parse.
bool getJson(const Metadata& metadata, const std::string& key, Json::Value& value);

namespace detail {

template <typename T>
struct IsJsonList : std::false_type {};
template <typename T>
struct IsJsonList<std::vector<T>> : std::true_type {};

// Ints must be JSON integers and booleans true or false (the codec's own rule
// for a present value); a list needs an array root, or null for an empty one.
template <typename T>
bool fitsTyped(const Json::Value& json) {
    if constexpr (IsJsonList<T>::value) {
        return json.isArray() || json.isNull();
    } else {
        return JsonOptionalFit<T>::fits(json);
    }
}

// False, value unchanged, when the JSON does not convert to T.
template <typename T>
bool convertTyped(const Json::Value& json, T& value) {
    if (!fitsTyped<T>(json)) {
        return false;
    }
    try {
        T converted = fromJson<T>(json);
        value = std::move(converted);
        return true;
    } catch (const Json::Exception&) {
        return false;
    }
}

} // namespace detail

template <typename T>
void setTyped(Metadata& metadata, const std::string& key, const T& value) {
    setJson(metadata, key, toJson(value));
}

// False, value unchanged, when the key is missing, its text does not parse or
// the JSON does not convert to T.
template <typename T>
bool getTyped(const Metadata& metadata, const std::string& key, T& value) {
    Json::Value json;
    return getJson(metadata, key, json) && detail::convertTyped(json, value);
}

bool tryGetInt(const Metadata& metadata, const std::string& key, int32_t& value);

// A list of {"x", "y"} objects, single-precision values widened to double;
// empty is "[]\n". A missing member reads as 0; a root that is not an array or
// an element that does not convert reads no points.
void setJsonPoints(Metadata& metadata, const std::string& key, const std::vector<Vector2f>& points);
bool getJsonPoints(const Metadata& metadata, const std::string& key, std::vector<Vector2f>& points);

} // namespace vemo::core
