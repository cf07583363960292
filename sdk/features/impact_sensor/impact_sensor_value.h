// One reading of an impact sensor; the readings of all sensors travel as an
// object keyed by sensor id (std::map<int32_t, ImpactSensorValue>). Plain value.
#pragma once

#include "system/codec/json_codec.h"
#include "core/rest_json_codec.h"

#include <cstdint>

namespace vemo::features::impact_sensor {

struct ImpactSensorValue {
    uint32_t time = 0;
    float value = 0;
};

} // namespace vemo::features::impact_sensor

VEMO_DECLARE_JSON_CODEC(vemo::features::impact_sensor::ImpactSensorValue)
// The REST interface reports a value as a bare number (time 0), and the values
// of all sensors as an object named by sensor id; members whose name is not a
// decimal integer are skipped, and a root that is not an object holds none.
VEMO_DECLARE_REST_JSON_CODEC(vemo::features::impact_sensor::ImpactSensorValue)
VEMO_DECLARE_REST_JSON_CODEC(std::map<int32_t, vemo::features::impact_sensor::ImpactSensorValue>)
