/*
 * Converts ImpactSensorInfo to and from JSON. The member table drives the plain fields both ways;
 * the sensor type is handled by hand because it is written twice, as coreSensorType and as the
 * older kind number. Decoding takes the first of these present and otherwise derives it from the
 * type field.
 */
#include "features/impact_sensor/impact_sensor_info.h"

#include "system/codec/json_record.h"

using vemo::features::impact_sensor::ImpactSensorInfo;
using vemo::features::impact_sensor::ImpactSensorType;

VEMO_JSON_MEMBERS(ImpactSensorInfo,
                  member("id", &ImpactSensorInfo::id),
                  member("pose", &ImpactSensorInfo::pose),
                  member("type", &ImpactSensorInfo::type),
                  member("refreshFreq", &ImpactSensorInfo::refreshFreq))

namespace {

// The older kind numbers, index = kind.
constexpr ImpactSensorType kindTypes[] = {ImpactSensorType::bumper, ImpactSensorType::cliff,
                                          ImpactSensorType::sonar, ImpactSensorType::wall_sensor};

int32_t kindOf(ImpactSensorType type) {
    for (int32_t kind = 0; kind < 4; ++kind) {
        if (kindTypes[kind] == type) {
            return kind;
        }
    }
    // A type outside the table gives -1, which typeOfKind turns into unknown.
    return -1;
}

ImpactSensorType typeOfKind(int32_t kind) {
    return kind >= 0 && kind < 4 ? kindTypes[kind] : ImpactSensorType::unknown;
}

} // namespace

Json::Value vemo::core::JsonCodec<ImpactSensorInfo>::encode(const ImpactSensorInfo& value) {
    Json::Value out = encodeRecord(value);
    out["kind"] = kindOf(value.coreSensorType);
    out["coreSensorType"] = toJson(value.coreSensorType);
    return out;
}

ImpactSensorInfo vemo::core::JsonCodec<ImpactSensorInfo>::decode(const Json::Value& json) {
    ImpactSensorInfo info = decodeRecord<ImpactSensorInfo>(json);
    // Tried before kind, which covers only four types: any other is written as -1 and would come
    // back as unknown.
    if (const Json::Value* word = findMember(json, "coreSensorType")) {
        info.coreSensorType = fromJson<ImpactSensorType>(*word);
    } else if (const Json::Value* kind = findMember(json, "kind")) {
        info.coreSensorType = typeOfKind(kind->asInt());
    } else {
        // With neither key, type 0 gives bumper and any other value sonar, so decodeRecord must
        // have run first.
        info.coreSensorType = info.type != 0 ? ImpactSensorType::sonar : ImpactSensorType::bumper;
    }
    return info;
}
