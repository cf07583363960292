/*
 * Joins sensor descriptions with current values by sensor id, giving one reading per description;
 * a value without a description is ignored.
 */
#include "layers/impact_sensor_readings.h"

namespace vemo::kairon::pilot_deck {

std::vector<robot_platforms::kairon::gui::obj::ImpactSensorReading> impactSensorReadings(
    const std::vector<features::impact_sensor::ImpactSensorInfo>& sensors,
    const std::map<int32_t, features::impact_sensor::ImpactSensorValue>& values)
{
    std::vector<robot_platforms::kairon::gui::obj::ImpactSensorReading> readings;
    readings.reserve(sensors.size());
    for (const auto& sensor : sensors) {
        auto& reading = readings.emplace_back();
        reading.id = sensor.id;
        reading.mount = sensor.pose;
        reading.kind = static_cast<int>(sensor.coreSensorType);
        // Value type 0 is digital, any other analog.
        reading.digital = sensor.type == 0;
        const auto value = values.find(sensor.id);
        // A sensor without a value keeps the reading's default: with sensors 3 and 7 and a value
        // for 7 alone, two readings result and only the second has its value set.
        if (value != values.end()) reading.value = value->second.value;
    }
    return readings;
}

} // namespace vemo::kairon::pilot_deck
