// A difference of position (m) and heading (rad), as lidar calibration reports
// it. Plain value, any thread.
#pragma once

#include "core/vector2f.h"

namespace vemo::core {

struct MovementDifference {
    Vector2f positionDifference = Vector2f::Zero();
    float angularDifference = 0;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::MovementDifference)
