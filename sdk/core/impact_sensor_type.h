// The kind of an impact sensor (bumper, cliff, sonar...); -1 is unknown.
// Travels as a word that never throws. Plain value, any thread. A robot value
// that the sensor-mask records hold, so it sits with them below the features;
// the namespace stays the feature's.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::features::impact_sensor {

enum class ImpactSensorType : int32_t {
    unknown = -1,
    bumper = 0,
    cliff = 1,
    sonar = 2,
    depth_camera = 3,
    wall_sensor = 4,
    magnetic_tape_detector = 5,
};

} // namespace vemo::features::impact_sensor

// A non-string or unknown word reads as unknown; unknown writes "unknown".
VEMO_DECLARE_JSON_CODEC(vemo::features::impact_sensor::ImpactSensorType)
