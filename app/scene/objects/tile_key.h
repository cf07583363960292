// The key of a map tile, (tileX, tileY) in tile units, and its hash, shared by
// the grid map's 128-cell tiles and the sparse map's 32-cell tiles. Plain value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace vemo::robot_platforms::kairon::gui::obj {

struct TileKey {
    int32_t tileX = 0;
    int32_t tileY = 0;

    bool operator==(const TileKey& other) const { return tileX == other.tileX && tileY == other.tileY; }
};

struct TileKeyHash {
    size_t operator()(const TileKey& key) const
    {
        return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(key.tileX)) << 32) |
                                     static_cast<uint32_t>(key.tileY));
    }
};

} // namespace vemo::robot_platforms::kairon::gui::obj
