// The robot's speed: linear (m/s) and angular (rad/s). Plain value, any thread.
#pragma once

#include "core/vector2f.h"

namespace vemo::core {

struct RobotSpeed {
    Vector2f linearSpeed = Vector2f::Zero();
    float angularSpeed = 0;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::RobotSpeed)
