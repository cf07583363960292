// The installed parts catalogue ("components.json") and the device models
// ("vexel_models/*.json") of the device configuration tool. Plain values read
// once by VexelCfgMetadata.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

struct ComponentMetadata {
    int32_t type = 0;  // the part's model number, as the device configuration names it
    std::string name;
    std::string image;
};

struct RangeComponentMetadata : ComponentMetadata {
    int32_t distance_limit = 0;
};

struct RfidComponentMetadata : ComponentMetadata {
    int32_t baudrate = 0;
};

struct BatteryComponentMetadata : ComponentMetadata {
    int32_t rated_capacity = 0;
    int32_t low_warning = 0;
    int32_t low_error = 0;
};

// Lidars are typed by text, not by number.
struct LidarComponentMetadata {
    std::string type;
    std::string name;
    std::string image;
    int32_t max_distance = 0;
};

struct MotorComponentMetadata {
    int32_t driver_type = 0;
    std::string name;
    std::string image;
    int32_t v_pid_p = 0;
    int32_t v_pid_i = 0;
    int32_t wheel_diameter = 0;
};

struct ComponentsMetadata {
    std::vector<RangeComponentMetadata> sonars;
    std::vector<RangeComponentMetadata> cliffs;
    std::vector<ComponentMetadata> bumpers;
    std::vector<ComponentMetadata> depth_cameras;
    std::vector<ComponentMetadata> magnetic_tape_detectors;
    std::vector<LidarComponentMetadata> lidars;
    std::vector<RfidComponentMetadata> RFIDs;
    std::vector<MotorComponentMetadata> motors;
    std::vector<BatteryComponentMetadata> batteries;
};

// type is the device model's type id ("mode_type" of the device).
struct VexelModelMetadata : ComponentMetadata {
    int32_t ultra_type = 0;
    int32_t ultra_num = 0;
    int32_t dropper_type = 0;
    int32_t dropper_num = 0;
    int32_t magnetic_type = 0;
    int32_t magnetic_num = 0;
    int32_t RFID_high = 0;
    int32_t RFID_low = 0;
    int32_t manufacture_id = 0;
    std::string manufacture_name;
};

} // namespace vemo::kairon::pilot_deck
