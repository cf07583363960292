// A sweep region: a labelled quadrilateral with its rotation, kind and number,
// as the region commands send and return it. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"
#include "core/vector2f.h"

#include <array>
#include <cstdint>
#include <string>

namespace vemo::features {

struct Region {
    uint32_t id = 0;
    std::string label;
    std::array<core::Vector2f, 4> corners{core::Vector2f::Zero(), core::Vector2f::Zero(),
                                          core::Vector2f::Zero(), core::Vector2f::Zero()};
    float rad = 0;
    int32_t type = 0;  // the robot's region kinds
    uint32_t number = 0;
};

} // namespace vemo::features

// Corners travel as "points"; beyond four points are dropped, missing corners read as zero.
VEMO_DECLARE_JSON_CODEC(vemo::features::Region)
