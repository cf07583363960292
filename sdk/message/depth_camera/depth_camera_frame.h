// One depth image of a robot's depth camera with the geometry needed to
// flatten it into a scan. Built by the caller that feeds the robot; plain
// value, any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace vemo::message::depth_camera {

struct DepthCameraFrame {
    float minRange = 0;  // metres: depths outside [minRange, maxRange] are not used
    float maxRange = 0;
    float lowerViewLimit = 0;  // radians, vertical
    float upperViewLimit = 0;
    float minBearing = 0;  // radians: the last column looks here
    float maxBearing = 0;  // the first column looks here
    int32_t width = 0;
    int32_t height = 0;
    float fx = 0;  // intrinsics, pixels
    float fy = 0;
    float cx = 0;
    float cy = 0;
    std::vector<float> depths;  // metres, `height` rows of `width` values
};

} // namespace vemo::message::depth_camera
