// A 6-degree pose (metres, radians): the robot pose and every other pose that
// travels to and from a robot. Plain value, any thread.
#pragma once

#include "core/json_codec.h"

namespace vemo::core {

struct Pose {
    double x = 0;
    double y = 0;
    double z = 0;
    double yaw = 0;
    double pitch = 0;
    double roll = 0;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::Pose)
