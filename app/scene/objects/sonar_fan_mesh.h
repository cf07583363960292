// The unit fan of a sonar marker: a flat wedge of radius 1 in the horizontal
// plane opening along local X, its half angle half the field of view (at
// least 0.017 rad), in steps of a quarter of that. GUI thread.
#pragma once

#include <irrlicht/SMeshBuffer.h>

namespace vemo::robot_platforms::kairon::gui::obj {

// One reference for the caller.
irr::scene::SMeshBuffer* makeSonarFan(float fieldOfView);

} // namespace vemo::robot_platforms::kairon::gui::obj
