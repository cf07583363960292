// One report of the auxiliary localisation: the pose it found, its quality and
// whether an event came with it. Plain value, any thread.
#pragma once

#include "core/timed_pose.h"

#include <cstdint>

namespace vemo::service {

struct AuxiliaryLocationInfo {
    core::TimedPose current_pose;
    float quality = 0;
    bool has_event = false;
    int32_t pose_type = 0;  // the robot's pose kinds
};

} // namespace vemo::service

VEMO_DECLARE_JSON_CODEC(vemo::service::AuxiliaryLocationInfo)
