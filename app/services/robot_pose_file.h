// The robot pose file: a JSON document whose top-level object holds
// "robot_pose" {"x", "y" (m), "yaw" (rad)}, all numbers; other members are
// ignored. Outside input. Any thread.
#pragma once

#include "core/pose.h"

#include <string>

namespace vemo::kairon::pilot_deck {

// False, leaving pose alone, for anything but that form; otherwise a zero
// pose with x, y and yaw from the text.
bool parseRobotPoseFile(const std::string& text, core::Pose& pose);

} // namespace vemo::kairon::pilot_deck
