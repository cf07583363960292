// Captured depth features of one camera, as raw bytes. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::message::depth_camera {

struct DepthCamImageFeature {
    std::string cameraDesp;  // which camera
    std::vector<uint8_t> depthData;
};

} // namespace vemo::message::depth_camera

// "depthData" is a blob; a missing one is refused with std::invalid_argument("value").
VEMO_DECLARE_JSON_CODEC(vemo::message::depth_camera::DepthCamImageFeature)
