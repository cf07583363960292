// The robot's sensor descriptions and current values as the sensor markers
// take them, in the order of the descriptions. Plain values, any thread.
#pragma once

#include "features/impact_sensor/impact_sensor_info.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "scene/objects/impact_sensor_reading.h"

#include <cstdint>
#include <map>
#include <vector>

namespace vemo::kairon::pilot_deck {

std::vector<robot_platforms::kairon::gui::obj::ImpactSensorReading> impactSensorReadings(
    const std::vector<features::impact_sensor::ImpactSensorInfo>& sensors,
    const std::map<int32_t, features::impact_sensor::ImpactSensorValue>& values);

} // namespace vemo::kairon::pilot_deck
