// The descriptor of a depth camera (maker, model, frame size and rate, depth
// scale, intrinsics, extrinsics), and all descriptors keyed by camera name as
// {"payload": {name: descriptor}}. Plain values, any thread.
#pragma once

#include "message/depth_camera/camera_extrinsics.h"
#include "message/depth_camera/camera_intrinsics.h"

#include <cstdint>
#include <map>
#include <string>

namespace vemo::message::depth_camera {

struct DepthCameraInfo {
    std::string manufacturer;
    std::string model;
    std::string serialNumber;
    CameraIntrinsics intrinsics;
    Eigen::Matrix4d extrinsics = Eigen::Matrix4d::Identity();
    int32_t depthFrameWidth = 0;
    int32_t depthFrameHeight = 0;
    int32_t depthFps = 0;
    float depthScale = 0.001f;  // metres per depth unit
};

using DepthCameraInfoMap = std::map<std::string, DepthCameraInfo>;

} // namespace vemo::message::depth_camera

// A missing "depthScale" reads as 0, not the default.
VEMO_DECLARE_JSON_CODEC(vemo::message::depth_camera::DepthCameraInfo)
VEMO_DECLARE_JSON_CODEC(vemo::message::depth_camera::DepthCameraInfoMap)
