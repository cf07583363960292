// One located UWB point as the 3D view shows it: its id, where it lies on the
// map and the radius of its circular error, metres. Plain value.
#pragma once

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

struct UwbPoint {
    uint32_t id = 0;
    double x = 0;
    double y = 0;
    float errorRadius = 0;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
