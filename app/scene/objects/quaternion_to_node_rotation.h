// A robot-frame orientation quaternion as an engine rotation in degrees: the
// rotation axis is mirrored into the engine's axes, the angle kept. The marker
// kinds orient their nodes with it. Any thread.
#pragma once

#include <irrlicht/vector3d.h>

namespace vemo::robot_platforms::kairon::gui::obj {

irr::core::vector3df quaternionToNodeRotation(double x, double y, double z, double w);

} // namespace vemo::robot_platforms::kairon::gui::obj
