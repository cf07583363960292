// Robot frame (z up) to engine frame (Y up) for positions and scales:
// (x, y, z) → (X, Z, Y), the same swap both ways. Every 3D object kind maps
// its values through these. Any thread.
#pragma once

#include "core/location.h"

#include <irrlicht/vector3d.h>

namespace vemo::robot_platforms::kairon::gui::obj {

inline irr::core::vector3df swapYZ(const irr::core::vector3df& v)
{
    return {v.X, v.Z, v.Y};
}

inline irr::core::vector3df toEnginePosition(const core::Location& location)
{
    return {static_cast<float>(location.x), static_cast<float>(location.z), static_cast<float>(location.y)};
}

} // namespace vemo::robot_platforms::kairon::gui::obj
