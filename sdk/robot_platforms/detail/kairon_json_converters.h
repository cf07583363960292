// The JSON entry points of every robot command argument and result: the
// command protocol's own forms (lists, optionals with their "optional" member,
// bool and status replies, enums as numbers, pose pairs and string maps) as
// member-table rules over the value codecs. Included only by the units
// that build requests or decode replies; pure functions, any thread.
#pragma once

#include "core/direction.h"
#include "system/codec/json_codec.h"
#include "system/codec/json_record.h"
#include "core/key_frame_pose.h"
#include "core/location.h"
#include "core/pose.h"
#include "robot_platforms/detail/kairon_client_types.h"

#include <json/json.h>

#include <boost/optional.hpp>

#include <type_traits>
#include <utility>

namespace vemo::robot_platforms::detail {

// The command protocol writes a few values in forms of its own; each is a rule
// in the shape of system/codec/json_record.h (encode / decode / fits), and
// KaironCommandRule<T> names the rule a command row applies to a value of type
// T: the type's own codec (core::JsonByCodec) unless a line below says
// otherwise. A type without a codec has no encode, which KaironJsonEncodable
// tells.
template <typename T, typename Enable = void>
struct KaironCommandRule {
    using type = core::JsonByCodec;
};
template <typename T>
using KaironCommandRuleOf = typename KaironCommandRule<T>::type;

template <typename T>
T fromJsonEntry(const Json::Value& json)
{
    T value{};
    KaironCommandRuleOf<T>{}.decode(json, value);
    return value;
}
template <typename T>
auto toJsonEntry(const T& value) -> decltype(KaironCommandRuleOf<T>{}.encode(value))
{
    return KaironCommandRuleOf<T>{}.encode(value);
}

template <typename T, typename = void>
struct KaironJsonEncodable : std::false_type {};
template <typename T>
struct KaironJsonEncodable<T, std::void_t<decltype(toJsonEntry(std::declval<const T&>()))>> : std::true_type {};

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
        out.push_back(fromJsonEntry<E>(json[i]));
    return out;
}

// Always an array, [] when empty.
template <typename E>
Json::Value toJsonVector(const std::vector<E>& items)
{
    Json::Value out(Json::arrayValue);
    for (const E& item : items)
        out.append(toJsonEntry(item));
    return out;
}

// {"optional": false, ...} is absent; otherwise the value is read from the same
// object. JsonCpp refuses the lookup on anything but an object or null.
template <typename T>
boost::optional<T> fromJsonOptional(const Json::Value& json)
{
    const Json::Value* flag = core::findMember(json, "optional");
    if (flag != nullptr && !flag->asBool())
        return boost::none;
    return fromJsonEntry<T>(json);
}

// The value's JSON plus "optional": true, or {"optional": false}.
template <typename T>
Json::Value toJsonOptional(const boost::optional<T>& value)
{
    Json::Value out = value ? toJsonEntry(*value) : Json::Value();
    if (!out.isArray())
        out["optional"] = static_cast<bool>(value);
    return out;
}

// {"first": pose, "second": pose}.
Json::Value toJsonPosePair(const PosePair& poses);
// One string member per entry in key order; null when empty.
Json::Value toJsonStringMap(const StringMap& entries);

// A list element by element, each by its own command rule.
struct KaironElementList {
    template <typename E>
    Json::Value encode(const std::vector<E>& items) const { return toJsonVector(items); }
    template <typename E>
    void decode(const Json::Value& json, std::vector<E>& items) const { items = fromJsonVector<E>(json); }
    template <typename F>
    bool fits(const Json::Value&) const { return true; }
};

// An optional that is always written, with its "optional" member.
struct KaironOptionalFlag {
    template <typename T>
    Json::Value encode(const boost::optional<T>& value) const { return toJsonOptional(value); }
    template <typename T>
    void decode(const Json::Value& json, boost::optional<T>& value) const { value = fromJsonOptional<T>(json); }
    template <typename F>
    bool fits(const Json::Value&) const { return true; }
};

// A bool reply: JSON true/false, or an object whose "code" is not 0; any other
// type is refused.
struct KaironBoolReply {
    Json::Value encode(bool value) const { return Json::Value(value); }
    void decode(const Json::Value& json, bool& value) const;
    template <typename F>
    bool fits(const Json::Value&) const { return true; }
};

// An action status reply: an object whose "code" is the status; anything but
// an object is refused.
struct KaironStatusReply {
    void decode(const Json::Value& json, core::ActionStatus& status) const;
    template <typename F>
    bool fits(const Json::Value& json) const { return json.isObject(); }
};

// A move direction travels as its bare integer code.
struct KaironDirectionCode {
    Json::Value encode(const core::Direction& direction) const { return Json::Value(direction.value()); }
};

struct KaironPosePairMembers {
    Json::Value encode(const PosePair& poses) const { return toJsonPosePair(poses); }
};

// Written one member per entry (null when empty); read by its own codec.
struct KaironStringMapMembers {
    Json::Value encode(const StringMap& entries) const { return toJsonStringMap(entries); }
    void decode(const Json::Value& json, StringMap& entries) const { entries = core::fromJson<StringMap>(json); }
    template <typename F>
    bool fits(const Json::Value&) const { return true; }
};

template <typename E>
struct KaironCommandRule<std::vector<E>, std::enable_if_t<!KaironWholeListCodec<E>::value>> {
    using type = KaironElementList;
};
template <typename T>
struct KaironCommandRule<boost::optional<T>> {
    using type = KaironOptionalFlag;
};
template <>
struct KaironCommandRule<bool> {
    using type = KaironBoolReply;
};
template <>
struct KaironCommandRule<core::ActionStatus> {
    using type = KaironStatusReply;
};
template <>
struct KaironCommandRule<core::Direction> {
    using type = KaironDirectionCode;
};
template <>
struct KaironCommandRule<PosePair> {
    using type = KaironPosePairMembers;
};
template <>
struct KaironCommandRule<StringMap> {
    using type = KaironStringMapMembers;
};

// Enumerations that travel as their number: JsonCpp's asInt reading.
struct KaironEnumAsInt {
    using type = core::JsonEnumInt;
};
template <>
struct KaironCommandRule<features::location_provider::MapKind> : KaironEnumAsInt {};
template <>
struct KaironCommandRule<features::location_provider::MapType> : KaironEnumAsInt {};
template <>
struct KaironCommandRule<features::location_provider::AuxLocalizationSource> : KaironEnumAsInt {};
template <>
struct KaironCommandRule<features::statistics_provider::StatisticsOption> : KaironEnumAsInt {};
template <>
struct KaironCommandRule<service::AuxiliaryMappingStatus> : KaironEnumAsInt {};
template <>
struct KaironCommandRule<core::LidarAutoTweakRequestResult> : KaironEnumAsInt {};
template <>
struct KaironCommandRule<core::LidarAutoTweakStatus> : KaironEnumAsInt {};
template <>
struct KaironCommandRule<features::system_resource::NetworkMode> : KaironEnumAsInt {};
template <>
struct KaironCommandRule<features::system_resource::PrivateConfigType> : KaironEnumAsInt {};
template <>
struct KaironCommandRule<core::CameraType> : KaironEnumAsInt {};

// The enums the command groups send as their number.
inline Json::Value toJson(features::statistics_provider::StatisticsOption option)
{
    return toJsonEntry(option);
}
inline Json::Value toJson(service::AuxiliaryMappingStatus status) { return toJsonEntry(status); }

} // namespace vemo::robot_platforms::detail
