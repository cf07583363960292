// One reading of a laser scan; in a blob it is a 12-byte record: distance and
// angle as floats, a valid byte, three reserved zero bytes. Plain value.
#pragma once

#include <cstddef>

namespace vemo::features::system_resource {

struct LaserPoint {
    float distance = 0;  // metres
    float angle = 0;     // radians
    bool valid = false;  // consumers skip invalid readings
};

constexpr size_t LASER_POINT_RECORD_SIZE = 12;

} // namespace vemo::features::system_resource
