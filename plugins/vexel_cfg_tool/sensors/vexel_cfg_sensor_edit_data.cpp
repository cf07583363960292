/*
 * Converts a sensor record to and from the JSON object of one list entry, and wraps it in a
 * QVariant. Flat keys go through the member tables; type, id, driver, the beam angle and the
 * nested objects are handled by hand in toJson and fromJson. Reading overlays: a missing key
 * leaves the field as it was, so a caller that wants only the JSON's values must start from a
 * cleared record.
 */
#include "vexel_cfg_tool/sensors/vexel_cfg_sensor_edit_data.h"

#include "system/codec/json_record.h"

namespace vemo::kairon::pilot_deck {
namespace {

// JsonCpp's boolean conversion, without the texts and containers it refuses.
struct JsonFlag {
    Json::Value encode(bool value) const { return value; }
    void decode(const Json::Value& json, bool& value) const { value = json.asBool(); }
    template <typename F>
    bool fits(const Json::Value& json) const
    {
        // Numbers and null pass: 2 reads as true, 0 and null as false.
        return !json.isString() && !json.isArray() && !json.isObject();
    }
};

// Any number inside the 32-bit range, cut toward zero.
struct JsonInteger {
    Json::Value encode(int32_t value) const { return value; }
    void decode(const Json::Value& json, int32_t& value) const { value = json.asInt(); }
    template <typename F>
    bool fits(const Json::Value& json) const
    {
        // isConvertibleTo alone would also accept null and booleans, so isNumeric is needed as
        // well. 2147483648 is refused, as asInt raises an error outside the int range.
        return json.isNumeric() && json.isConvertibleTo(Json::intValue);
    }
};

constexpr JsonFlag flag{};
constexpr JsonInteger integer{};

} // namespace
} // namespace vemo::kairon::pilot_deck

using vemo::kairon::pilot_deck::VexelCfgIsolatedPointFilter;
using vemo::kairon::pilot_deck::VexelCfgSensorEditData;
using vemo::kairon::pilot_deck::VexelCfgSensorPose;

// A new plain key needs only a line in its record's table; a new nested object needs code in both
// toJson and fromJson.
VEMO_JSON_MEMBERS(VexelCfgSensorPose,
    member("x", &Record::x, numberOnly),
    member("y", &Record::y, numberOnly),
    member("z", &Record::z, numberOnly),
    member("yaw", &Record::yaw, numberOnly),
    member("pitch", &Record::pitch, numberOnly))

VEMO_JSON_MEMBERS(VexelCfgIsolatedPointFilter,
    member("enable", &Record::enable, vemo::kairon::pilot_deck::flag),
    member("max_check_offset", &Record::maxCheckOffset, vemo::kairon::pilot_deck::integer),
    member("max_offset", &Record::maxOffset, numberOnly),
    member("filter_radius_limit", &Record::filterRadiusLimit, numberOnly))

VEMO_JSON_MEMBERS(VexelCfgSensorEditData,
    member("min_distance", &Record::minDistance, numberOnly),
    member("max_distance", &Record::maxDistance, numberOnly),
    member("enable_use_filter", &Record::useFilter, vemo::kairon::pilot_deck::flag),
    member("enable_use_morphology_filter", &Record::useMorphologyFilter, vemo::kairon::pilot_deck::flag),
    member("inversion", &Record::inversion, vemo::kairon::pilot_deck::flag),
    member("min_filter_height", &Record::minFilterHeight, numberOnly),
    member("max_filter_height", &Record::maxFilterHeight, numberOnly))

namespace vemo::kairon::pilot_deck {
namespace {

// The table's members into a record the caller keeps: absent keys leave theirs.
template <typename T>
void decodeInto(const Json::Value& json, T& value)
{
    // The comma fold calls decodeMember once per table entry, in table order.
    std::apply([&](const auto&... m) { (core::detail::decodeMember(json, value, m), ...); },
               core::JsonMembers<T>::list);
}

// Written only when one of its values is set.
template <typename T>
void encodeNested(Json::Value& holder, const char* key, const T& value)
{
    Json::Value nested = core::encodeRecord(value);
    if (!nested.isNull())
        holder[key] = std::move(nested);
}

const Json::Value* objectMemberOf(const Json::Value& holder, const char* key)
{
    // Null also stands for a member that is not an object, so the callers skip that section and
    // its fields keep their values.
    const Json::Value* found = core::findMember(holder, key);
    return found && found->isObject() ? found : nullptr;
}

void readText(const Json::Value& holder, const char* key, QString& out)
{
    const Json::Value* found = core::findMember(holder, key);
    if (found && found->isString())
        out = QString::fromStdString(found->asString());
}

void registerType()
{
    // The local static registers the type once, on the first conversion, and its initialisation is
    // thread-safe.
    static const int id =
        qRegisterMetaType<VexelCfgSensorEditData>("vemo::kairon::pilot_deck::VexelCfgSensorEditData");
    (void)id;
}

} // namespace

// Board, model and disabled flag are not written; for hub sensors they live in the sensor hub and
// return through assignHubBoards.
Json::Value VexelCfgSensorEditData::toJson() const
{
    // Comes back null when none of the flat values is set; the assignments below then turn it into
    // an object, so type and id are written even when empty or 0.
    Json::Value json = core::encodeRecord(*this);
    json["type"] = type.toStdString();
    json["id"] = id;
    if (!driver.isEmpty())
        json["driver"] = driver.toStdString();
    encodeNested(json, "installation_pose", pose);
    // Tested before "config" is touched, because key access would create an empty "config" object
    // even with nothing to put in it.
    Json::Value filter = core::encodeRecord(isolatedPointFilter);
    if (!filter.isNull())
        json["config"]["isolated_point_filter"] = std::move(filter);
    if (beamAngle)
        json["sensor_detail_config"]["beam_angle"] = *beamAngle;
    return json;
}

void VexelCfgSensorEditData::fromJson(const Json::Value& value)
{
    if (!value.isObject()) {
        // Null has no keys; anything else is no sensor at all.
        if (!value.isNull())
            clear();
        return;
    }
    readText(value, "type", type);
    readText(value, "driver", driver);
    const Json::Value* found = core::findMember(value, "id");
    // A whole number stored as a real, such as 3.0, is accepted, while 3.5 leaves the id alone.
    // asInt64 raises an error above the signed 64-bit range, so such values go through asUInt64.
    if (found && found->isIntegral())
        id = static_cast<int32_t>(found->isInt64() ? found->asInt64() : static_cast<Json::Int64>(found->asUInt64()));
    if (const Json::Value* holder = objectMemberOf(value, "installation_pose"))
        decodeInto(*holder, pose);
    decodeInto(value, *this);
    if (const Json::Value* config = objectMemberOf(value, "config")) {
        if (const Json::Value* holder = objectMemberOf(*config, "isolated_point_filter"))
            decodeInto(*holder, isolatedPointFilter);
    }
    if (const Json::Value* detail = objectMemberOf(value, "sensor_detail_config")) {
        const Json::Value* angle = core::findMember(*detail, "beam_angle");
        if (angle && angle->isNumeric())
            beamAngle = angle->asDouble();
    }
}

void VexelCfgSensorEditData::clear()
{
    *this = VexelCfgSensorEditData();
}

QVariant sensorToVariant(const VexelCfgSensorEditData& record)
{
    registerType();
    return QVariant::fromValue(record);
}

VexelCfgSensorEditData sensorFromVariant(const QVariant& variant)
{
    registerType();
    // A variant holding an unrelated type gives a default record, not an error.
    return variant.value<VexelCfgSensorEditData>();
}

} // namespace vemo::kairon::pilot_deck
