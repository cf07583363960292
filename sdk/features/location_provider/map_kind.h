// The map layers a robot keeps; a map package names the layer it carries.
// Plain value.
#pragma once

#include <cstdint>

namespace vemo::features::location_provider {

enum class MapKind : int32_t {
    Explorer = 0,
    Sweep = 10,
    Uwb = 20,
    Hidden = 30,
    LocalHidden = 40,
    Kind50 = 50,
    // Built on the workstation from the robot's map; never read from a package.
    Operational = 60,
    Maker = 70,
    Kind71 = 71,
    RectangleArea = 80,
};

} // namespace vemo::features::location_provider
