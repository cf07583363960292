// The settings of one depth camera as the robot configuration holds them:
// mounting pose, filter switches and the band of heights that counts as an
// obstacle. Plain value, any thread.
#pragma once

#include "core/pose.h"

namespace vemo::message::depth_camera {

struct DepthCameraSetting {
    bool enableUseFilter = false;
    bool enableUseMorphologyFilter = true;
    core::Pose installationPose;  // metres and radians in the robot's frame
    float minFilterHeight = -1.0f;  // metres above the floor; below 0: unset
    float maxFilterHeight = -1.0f;
    bool inversion = false;  // the image is upside down
};

} // namespace vemo::message::depth_camera
