// The JSON entry points of every robot command argument and result, and the
// container converters above the value codecs: lists, optionals with their
// "optional" member, pose pairs and string maps. Included only by the units
// that build requests or decode replies; pure functions, any thread.
#pragma once

#include "core/direction.h"
#include "core/json_codec.h"
#include "core/key_frame_pose.h"
#include "core/location.h"
#include "core/pose.h"
#include "robot_platforms/detail/kairon_client_types.h"

#include <json/json.h>

#include <boost/optional.hpp>

#include <type_traits>
#include <utility>

namespace vemo::robot_platforms::detail {

// One decoder and one encoder per type: the value's own codec unless a
// specialisation below says otherwise. A type without a codec has no encode,
// which KaironJsonEncodable tells.
template <typename T, typename Enable = void>
struct KaironJsonEntry {
    static T decode(const Json::Value& json) { return core::fromJson<T>(json); }
    template <typename U = T, typename = decltype(core::JsonCodec<U>::encode(std::declval<const U&>()))>
    static Json::Value encode(const T& value)
    {
        return core::toJson(value);
    }
};

template <typename T, typename = void>
struct KaironJsonEncodable : std::false_type {};
template <typename T>
struct KaironJsonEncodable<T, std::void_t<decltype(KaironJsonEntry<T>::encode(std::declval<const T&>()))>>
    : std::true_type {};

// Lists whose codec reads and writes the whole list: byte blobs and point lists.
template <typename E>
struct KaironWholeListCodec : std::false_type {};
template <>
struct KaironWholeListCodec<uint8_t> : std::true_type {};
template <>
struct KaironWholeListCodec<core::Location> : std::true_type {};
template <>
struct KaironWholeListCodec<core::Line> : std::true_type {};
// Key frames: one blob of 64-byte records under "key_frame_poses" (its codec
// is included above, so the element-wise list codec is never picked instead).
template <>
struct KaironWholeListCodec<core::KeyFramePose> : std::true_type {};

// Empty for [], {}, null and every scalar; element by element for an array;
// JsonCpp refuses an object with members. Any element error ends the decoding.
template <typename E>
std::vector<E> fromJsonVector(const Json::Value& json)
{
    std::vector<E> out;
    const Json::ArrayIndex count = json.size();
    out.reserve(count);
    for (Json::ArrayIndex i = 0; i < count; ++i)
        out.push_back(KaironJsonEntry<E>::decode(json[i]));
    return out;
}

// Always an array, [] when empty.
template <typename E>
Json::Value toJsonVector(const std::vector<E>& items)
{
    Json::Value out(Json::arrayValue);
    for (const E& item : items)
        out.append(KaironJsonEntry<E>::encode(item));
    return out;
}

// {"optional": false, ...} is absent; otherwise the value is read from the same
// object. JsonCpp refuses the lookup on anything but an object or null.
template <typename T>
boost::optional<T> fromJsonOptional(const Json::Value& json)
{
    static const char key[] = "optional";
    const Json::Value* flag = json.find(key, key + sizeof key - 1);
    if (flag != nullptr && !flag->asBool())
        return boost::none;
    return KaironJsonEntry<T>::decode(json);
}

// The value's JSON plus "optional": true, or {"optional": false}.
template <typename T>
Json::Value toJsonOptional(const boost::optional<T>& value)
{
    Json::Value out = value ? KaironJsonEntry<T>::encode(*value) : Json::Value();
    if (!out.isArray())
        out["optional"] = static_cast<bool>(value);
    return out;
}

// {"first": pose, "second": pose}.
Json::Value toJsonPosePair(const PosePair& poses);
// One string member per entry in key order; null when empty.
Json::Value toJsonStringMap(const StringMap& entries);

template <typename E>
struct KaironJsonEntry<std::vector<E>, std::enable_if_t<!KaironWholeListCodec<E>::value>> {
    static std::vector<E> decode(const Json::Value& json) { return fromJsonVector<E>(json); }
    static Json::Value encode(const std::vector<E>& items) { return toJsonVector(items); }
};

template <typename T>
struct KaironJsonEntry<boost::optional<T>> {
    static boost::optional<T> decode(const Json::Value& json) { return fromJsonOptional<T>(json); }
    static Json::Value encode(const boost::optional<T>& value) { return toJsonOptional(value); }
};

// A bool reply: JSON true/false, or an object whose "code" is not 0; any other
// type is refused.
template <>
struct KaironJsonEntry<bool> {
    static bool decode(const Json::Value& json);
    static Json::Value encode(bool value) { return Json::Value(value); }
};

// An action status reply: an object whose "code" is the status; anything but
// an object is refused.
template <>
struct KaironJsonEntry<core::ActionStatus> {
    static core::ActionStatus decode(const Json::Value& json);
};

// A move direction travels as its bare integer code.
template <>
struct KaironJsonEntry<core::Direction> {
    static Json::Value encode(const core::Direction& direction) { return Json::Value(direction.value()); }
};

template <>
struct KaironJsonEntry<PosePair> {
    static Json::Value encode(const PosePair& poses) { return toJsonPosePair(poses); }
};

template <>
struct KaironJsonEntry<StringMap> {
    static StringMap decode(const Json::Value& json) { return core::fromJson<StringMap>(json); }
    static Json::Value encode(const StringMap& entries) { return toJsonStringMap(entries); }
};

// Enumerations that travel as their number: JsonCpp's asInt reading.
template <typename E>
struct KaironEnumAsInt {
    static E decode(const Json::Value& json) { return static_cast<E>(json.asInt()); }
    static Json::Value encode(E value) { return Json::Value(static_cast<int32_t>(value)); }
};
template <>
struct KaironJsonEntry<features::location_provider::MapKind>
    : KaironEnumAsInt<features::location_provider::MapKind> {};
template <>
struct KaironJsonEntry<features::location_provider::MapType>
    : KaironEnumAsInt<features::location_provider::MapType> {};
template <>
struct KaironJsonEntry<features::location_provider::AuxLocalizationSource>
    : KaironEnumAsInt<features::location_provider::AuxLocalizationSource> {};
template <>
struct KaironJsonEntry<features::statistics_provider::StatisticsOption>
    : KaironEnumAsInt<features::statistics_provider::StatisticsOption> {};
template <>
struct KaironJsonEntry<service::AuxiliaryMappingStatus> : KaironEnumAsInt<service::AuxiliaryMappingStatus> {};
template <>
struct KaironJsonEntry<core::LidarAutoTweakRequestResult> : KaironEnumAsInt<core::LidarAutoTweakRequestResult> {};
template <>
struct KaironJsonEntry<core::LidarAutoTweakStatus> : KaironEnumAsInt<core::LidarAutoTweakStatus> {};
template <>
struct KaironJsonEntry<features::system_resource::NetworkMode> : KaironEnumAsInt<features::system_resource::NetworkMode> {};
template <>
struct KaironJsonEntry<features::system_resource::PrivateConfigType>
    : KaironEnumAsInt<features::system_resource::PrivateConfigType> {};
template <>
struct KaironJsonEntry<core::CameraType> : KaironEnumAsInt<core::CameraType> {};

template <typename T>
T fromJsonEntry(const Json::Value& json)
{
    return KaironJsonEntry<T>::decode(json);
}
template <typename T>
Json::Value toJsonEntry(const T& value)
{
    return KaironJsonEntry<T>::encode(value);
}

// The enums the command groups send as their number.
inline Json::Value toJson(features::statistics_provider::StatisticsOption option)
{
    return toJsonEntry(option);
}
inline Json::Value toJson(service::AuxiliaryMappingStatus status) { return toJsonEntry(status); }

} // namespace vemo::robot_platforms::detail
