// One frame of the robot model's approach to the reported pose: x, y, z and the
// heading cover half the remaining distance and snap to the target once within
// 0.001 (metres or radians); the heading turns the short way round and is not
// wrapped. Pitch and roll keep their stored values. Plain function.
#pragma once

#include "core/pose.h"

namespace vemo::kairon::pilot_deck {

core::Pose smoothRobotPose(const core::Pose& stored, const core::Pose& target);

} // namespace vemo::kairon::pilot_deck
