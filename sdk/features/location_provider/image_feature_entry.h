// One camera observation of an image-features map: its id in the robot's
// feature database, the camera pose and the opaque feature bytes. Plain value.
#pragma once

#include "system/codec/json_codec.h"
#include "core/pose.h"

#include <cstdint>
#include <vector>

namespace vemo::features::location_provider {

struct ImageFeatureEntry {
    uint32_t database_id = 0;
    core::Pose camera_pose;
    std::vector<uint8_t> features;
};

} // namespace vemo::features::location_provider

// {"database_id", "camera_pose", "features": blob}
VEMO_DECLARE_JSON_CODEC(vemo::features::location_provider::ImageFeatureEntry)
