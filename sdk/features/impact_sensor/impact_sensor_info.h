// An impact sensor of the robot: id, mounting pose, kind and refresh rate.
// Plain value, any thread.
#pragma once

#include "core/pose.h"
#include "core/impact_sensor_type.h"

#include <cstdint>

namespace vemo::features::impact_sensor {

struct ImpactSensorInfo {
    int32_t id = 0;
    core::Pose pose;  // on the robot
    int32_t type = 0;
    ImpactSensorType coreSensorType = ImpactSensorType::unknown;
    float refreshFreq = 0;
};

} // namespace vemo::features::impact_sensor

// Also writes the older "kind" number; robots that send no "coreSensorType"
// are read from "kind", else from "type" (nonzero: sonar, zero: bumper).
VEMO_DECLARE_JSON_CODEC(vemo::features::impact_sensor::ImpactSensorInfo)
