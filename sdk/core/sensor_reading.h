// One sensor's distance reading with its pose and validity. Plain value, any thread.
#pragma once

#include "core/pose.h"

#include <cstdint>
#include <string>

namespace vemo::core {

struct SensorReading {
    uint32_t sensor_id = 0;
    std::string sensor_type;
    Pose pose;
    float dist = 0;  // metres
    bool valid = false;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::SensorReading)
