// The lens intrinsics of a depth camera (pixels). Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

namespace vemo::message::depth_camera {

struct CameraIntrinsics {
    float fx = 0, fy = 0;
    float cx = 0, cy = 0;
};

} // namespace vemo::message::depth_camera

VEMO_DECLARE_JSON_CODEC(vemo::message::depth_camera::CameraIntrinsics)
