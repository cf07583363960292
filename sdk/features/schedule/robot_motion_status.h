// How a neighbouring robot moves: pose, velocities and its planned path.
// Plain value, any thread.
#pragma once

#include "core/vector2f.h"

#include <vector>

namespace vemo::features::schedule {

struct RobotMotionStatus {
    float x = 0, y = 0;  // metres
    float yaw = 0;       // radians
    float vx = 0, vy = 0;
    float omega = 0;
    std::vector<core::Vector2f> path_points;  // {"x","y"} objects, not rounded
};

} // namespace vemo::features::schedule

VEMO_DECLARE_JSON_CODEC(vemo::features::schedule::RobotMotionStatus)
