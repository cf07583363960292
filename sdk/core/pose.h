// A 6-degree pose (metres, radians): the robot pose and every other pose that
// travels to and from a robot. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

namespace vemo::core {

struct Pose {
    double x = 0;
    double y = 0;
    double z = 0;
    double yaw = 0;
    double pitch = 0;
    double roll = 0;
};

// All six exactly.
inline bool operator==(const Pose& a, const Pose& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.yaw == b.yaw && a.pitch == b.pitch && a.roll == b.roll;
}
inline bool operator!=(const Pose& a, const Pose& b) { return !(a == b); }

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::Pose)
