// The tiled cost map around the robot: tiles of 1024 cells keyed by their tile
// coordinates. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <boost/functional/hash.hpp>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vemo::features::motion_planner {

struct TileMap {
    using Key = std::pair<int32_t, int32_t>;
    static constexpr size_t tileBytes = 1024;

    // Metres per cell.
    float resolution = 0;
    std::unordered_map<Key, std::vector<uint8_t>, boost::hash<Key>> tiles;
    // Pads a short tile.
    uint8_t fill = 0;
};

} // namespace vemo::features::motion_planner

// {"tiles": [{"x", "y", "tile": blob}], "resolution"}; decoded tiles hold
// exactly 1024 bytes (padded with the fill byte or cut), a later tile at the
// same place replaces an earlier one, and a non-array "tiles" gives none.
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::TileMap)
