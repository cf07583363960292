/*
 * Converts sensor readings to and from JSON in two forms: the record form keeps both time and
 * value, the REST form the value alone. The REST codec for the map passes each member to the codec
 * for a single reading.
 */
#include "features/impact_sensor/impact_sensor_value.h"

#include "system/codec/json_record.h"

#include <charconv>
#include <map>
#include <string>
#include <system_error>

using vemo::features::impact_sensor::ImpactSensorValue;

VEMO_JSON_RECORD(ImpactSensorValue,
                 member("time", &ImpactSensorValue::time),
                 member("value", &ImpactSensorValue::value))

Json::Value vemo::core::RestJsonCodec<ImpactSensorValue>::encode(const ImpactSensorValue& value)
{
    return vemo::core::jsonNumber(value.value);
}

ImpactSensorValue vemo::core::RestJsonCodec<ImpactSensorValue>::decode(const Json::Value& json)
{
    ImpactSensorValue value;
    value.value = static_cast<float>(json.asDouble());
    return value;
}

using ImpactSensorValues = std::map<int32_t, ImpactSensorValue>;

Json::Value vemo::core::RestJsonCodec<ImpactSensorValues>::encode(const ImpactSensorValues& values)
{
    Json::Value out(Json::objectValue);
    for (const auto& [id, value] : values)
        out[std::to_string(id)] = toRestJson(value);
    return out;
}

ImpactSensorValues vemo::core::RestJsonCodec<ImpactSensorValues>::decode(const Json::Value& json)
{
    ImpactSensorValues values;
    if (!json.isObject())
        return values;
    for (auto member = json.begin(); member != json.end(); ++member) {
        const std::string name = member.name();
        int32_t id = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
        // from_chars stops at the first character that does not fit, so the end check refuses
        // "12a", and a number beyond int32_t sets error. Names such as "07" and "7" give the same
        // id, and the one read later wins.
        if (error == std::errc() && end == name.data() + name.size() && !name.empty())
            values[id] = fromRestJson<ImpactSensorValue>(*member);
    }
    return values;
}
