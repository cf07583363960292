// A point on the map (metres), and the location list of path points, which
// travels as [[x, y], ...] with z dropped. Plain values, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <vector>

namespace vemo::core {

struct Location {
    double x = 0;
    double y = 0;
    double z = 0;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::Location)
// Null when empty; coordinates rounded to two decimals; a non-array reads as empty.
VEMO_DECLARE_JSON_CODEC(std::vector<vemo::core::Location>)
