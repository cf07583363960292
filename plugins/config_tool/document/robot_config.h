// A robot's base configuration as a typed record, read from and written to the
// configuration document. Reading gives every item a report entry and never
// stops at a bad item; writing is restricted to the selected items (and, in
// public mode, to the public ones) and never fails. A value; GUI thread.
#pragma once

#include "config_tool/document/config_enums.h"
#include "config_tool/document/robot_config_records.h"

#include <json/json.h>

#include <set>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

// Item keys ("base.model_id") of the items a document holds.
using ConfigItemSet = std::set<std::string>;

class RobotConfig {
public:
    void resetToDefaults();
    // Resets, then reads the document; the key of every item read without a
    // problem joins selectedItems (which is not cleared).
    ConfigParseReport fromJson(const Json::Value& document, ConfigItemSet& selectedItems);
    // Replaces out. forRobot: poses with all six members and the default
    // aperture when the list is empty.
    void toJson(Json::Value& out, bool forRobot, bool publicOnly, const Json::Value& publicItems,
                const ConfigItemSet& selectedItems) const;

    int32_t manufacture_id = 255;
    std::string manufacture_name = "Norvane";
    int32_t model_id = 0x1000;
    std::string model_name = "Kairon KDK";
    int32_t hardware_version = 1;
    double robot_size = 0.36;
    double wheel_span = 0.236;
    int32_t driving_model = drivingModelDifferential;
    float robot_line_speed = 0.7f;
    float robot_angular_speed = 0.5f;
    float low_battery_percentage_for_charging = 0.3f;
    float high_battery_percentage_for_resume = 0.7f;
    bool low_battery_auto_homing = false;
    float core_yaw = 0;
    bool core_head_up = true;
    std::vector<SensorConfig> sensors;

    int32_t lidar_hibernate_time = 60;
    bool lidar_reverse_installation = false;
    InstallationPose lidar_pose = {-0.0304, 0, 0, 3.141592653589793, 0, 0};
    float lidar_filter_out_radius = -1;

    float side_margin = 0.1f;
    float linear_acceleration = 1.0f;
    float linear_deceleration = 4.0f;
    float angular_acceleration = 1.0f;
    float brake_deceleration = 1.5f;

    bool has_ir_docking_tower = true;

    bool dock_supported = true;
    bool backward_docking = true;
    int32_t docking_method = dockingMethodLaserPattern;
    double landing_offset = 0.7;
    float irtower_forward_speed_ratio = 1.0f;
    float irtower_turn_speed_ratio = 1.0f;
    float dock_length = 0.28f;
    float dock_center_line_length = 1.2f;
    float dock_depth = 0.073f;
    float dock_inner_line_length = 0.06f;
    float dock_side_line_length = 0.0515f;
    float docking_move_speed = -1;
    float landing_backward_speed_ratio = 0.5f;

    std::vector<ApertureRange> lidar_apertures;
};

// A display and file filter only, never an access check: it decides what the
// editor shows in public mode and what Save and Export write, and nothing
// stops anyone from writing the other items by hand. The list mirrors the
// document; the first boolean met on the key's path is the answer, and a path
// that meets none is not public.
bool isPublicItem(const std::string& key, const Json::Value& publicItems);
// The key or one of its ancestors ("base" for "base.robot_size") is in the set.
bool isItemInSet(const std::string& key, const ConfigItemSet& items);
// (not publicOnly, or public) and in the set.
bool isItemSelected(const std::string& key, bool publicOnly, const Json::Value& publicItems,
                    const ConfigItemSet& items);
// The document has the node of at least one item, readable or not.
bool holdsConfigItems(const Json::Value& document);

} // namespace vemo::kairon::pilot_deck
