// The one value of pi for angle arithmetic in the map, scene and plug-in code
// (degrees to radians and back); each used to carry its own copy.
#pragma once

namespace vemo::core {

constexpr double pi = 3.141592653589793;

} // namespace vemo::core
