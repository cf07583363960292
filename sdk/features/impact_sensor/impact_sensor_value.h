// One reading of an impact sensor; the readings of all sensors travel as an
// object keyed by sensor id (std::map<int32_t, ImpactSensorValue>). Plain value.
#pragma once

#include "core/json_codec.h"

#include <cstdint>

namespace vemo::features::impact_sensor {

struct ImpactSensorValue {
    uint32_t time = 0;
    float value = 0;
};

} // namespace vemo::features::impact_sensor

VEMO_DECLARE_JSON_CODEC(vemo::features::impact_sensor::ImpactSensorValue)
