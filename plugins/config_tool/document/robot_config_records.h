// The values of a robot configuration document: poses, apertures, sensors and
// the per-item parse report. Plain values; lengths in metres, angles in radians.
#pragma once

#include "core/pose.h"
#include "vexel_cfg_tool/model/device_config_records.h"

#include <json/json.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

// Where a part sits on the robot: "x", "y", "z", "yaw", "pitch", "roll".
using InstallationPose = core::Pose;

// One angular range of the lidar scan the robot uses: start, then size. The
// device-configuration tool's aperture record, so both tools share one reader.
using ApertureRange = LidarAperture;

struct SensorConfig {
    int32_t id = 0;
    int32_t type = 0;
    std::string driver = "control_bus";
    InstallationPose installation_pose;
    // Kept as read; never written back.
    Json::Value config;
    float beam_angle = 0.2617994f;
    float max_distance = 0;
    float min_distance = 0;
    bool enable_use_filter = false;
    bool enable_use_morphology_filter = true;
    bool inversion = false;
    float min_filter_height = 0;
    float max_filter_height = 0;
};

struct KeyParseResult {
    std::string key;
    // Read without a problem.
    bool ok = false;
    // The item's node exists.
    bool found = false;
};

struct ConfigParseReport {
    // Some entry was found and not ok.
    bool hasProblems = false;
    std::vector<KeyParseResult> results;
};

} // namespace vemo::kairon::pilot_deck
