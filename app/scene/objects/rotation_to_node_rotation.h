// A robot rotation (yaw, pitch, roll in radians) as an engine rotation in
// degrees, through its orientation quaternion. The markers orient their disc,
// square and triad with it. Any thread.
#pragma once

#include "core/rotation.h"

#include <irrlicht/vector3d.h>

namespace vemo::robot_platforms::kairon::gui::obj {

irr::core::vector3df rotationToNodeRotation(const core::Rotation& rotation);

} // namespace vemo::robot_platforms::kairon::gui::obj
