// The typed view of a configurable device's base sections ("base"."system" and
// "base"."user") and of the lidar apertures of its kairon section. Plain values,
// zero-filled by whoever reads into them; every field has its JSON key's name.
// 8- and 16-bit integers are unsigned and keep the low-order bits of what the
// device sends (300 => 44, -1 => 65535), 32-bit integers are signed; texts keep
// at most their buffer's size less one bytes.
#pragma once

#include <cstdint>

namespace vemo::kairon::pilot_deck {

inline constexpr int maxSensorPorts = 6;
inline constexpr int maxElectricQuantityPoints = 30;

struct BaseSystemConfig {
    uint8_t mode_type;  // the device model's type id
};

struct BaseVersion {
    uint8_t major;
    uint8_t minor;
    uint8_t revision;
    char suffix[5];
};

struct RangeSensorPort {
    uint8_t type;             // the sensor's model number
    uint8_t id;
    uint16_t yaw;             // mounting angle, whole degrees
    uint16_t distance_limit;  // range limit of the sensor model
};

struct ContactSensorPort {
    uint8_t type;
    uint8_t id;
    uint16_t yaw;
};

// Ports 0..number-1 are meaningful; mask bit n set: port n disabled.
struct RangeSensorGroup {
    uint8_t number;
    uint8_t mask;
    RangeSensorPort port[maxSensorPorts];
};

struct ContactSensorGroup {
    uint8_t number;
    uint8_t mask;
    ContactSensorPort port[maxSensorPorts];
};

struct RfidComConfig {
    uint8_t type;
    uint8_t mask;
    uint8_t id[2];
    int32_t high_port_baudrate;
    int32_t low_port_baudrate;
};

struct SensorBoardConfig {
    RangeSensorGroup ultra;     // sonars
    RangeSensorGroup droper;    // cliff sensors (the device's spelling)
    ContactSensorGroup bumper;
    ContactSensorGroup magnetic;  // magnetic tape detectors
    RfidComConfig RFID_com;
};

struct SensorHubConfig {
    uint8_t channel;  // bit 0: sensor1 in use, bit 1: sensor2
    int32_t channel_1_baudrate;
    int32_t channel_2_baudrate;
    SensorBoardConfig sensor1;
    SensorBoardConfig sensor2;
};

struct MotorConfig {
    uint8_t driver_type;
    char arrange_type[24];
    uint8_t number;
    uint16_t driver1_id;
    uint16_t driver2_id;
    uint16_t v_pid_p;
    uint16_t v_pid_i;
    uint16_t i_pid_p;
    uint16_t i_pid_i;
    uint16_t wheel_base;
    uint16_t wheel_diameter;
    uint16_t reduction_ratio;
    int32_t resolution;
};

struct ElectricQuantityPoint {
    uint8_t percentage;
    int32_t voltage;
};

// Points 0..number-1 are meaningful: battery voltage to charge percentage.
struct ElectricQuantityTable {
    uint8_t number;
    ElectricQuantityPoint electric_quantity_table[maxElectricQuantityPoints];
};

struct BatteryConfig {
    uint8_t type;
    uint8_t low_warning;
    uint8_t low_error;
    ElectricQuantityTable electric_quantity;
    uint16_t internal_resistance;
    uint16_t loss_resistance;
};

struct PeripheryConfig {
    uint8_t is_enable;
    uint8_t led;  // "led"."type"
};

struct BaseUserConfig {
    char base_type[16];
    BaseVersion base_version;
    SensorHubConfig sensor_hub;
    MotorConfig motors;
    BatteryConfig battery;
    uint16_t power_off_timeout;
    PeripheryConfig periphery;
    uint8_t can_baudrate_set;
    uint8_t power_on_beep_disable;
    uint8_t pmu_enable;
};

// A sector of the scan, radians; by default the whole turn centred forward.
struct LidarAperture {
    double start;
    double size;
};

} // namespace vemo::kairon::pilot_deck
