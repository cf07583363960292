// An orientation as yaw, pitch and roll (radians); the rotate commands read only
// the yaw. Plain value.
#pragma once

namespace vemo::core {

struct Rotation {
    double yaw = 0;
    double pitch = 0;
    double roll = 0;
};

} // namespace vemo::core
