// How a sparse grid map is coloured and what it is drawn from: the options a
// layer sets, and the map of 32 × 32-cell tiles it hands over on each update.
// Plain values, GUI thread.
#pragma once

#include "scene/objects/tile_key.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

struct SparseGridMapOptions {
    // Red, green and blue bytes used; its alpha byte is ignored.
    uint32_t colour = 0xFF000000;
    // Alpha of cells at or above maxValue; lower cells scale linearly.
    uint32_t maxAlpha = 255;
    uint32_t maxValue = 255;
    // When set it alone decides each cell's ARGB.
    std::function<uint32_t(uint8_t)> colourOf;
    // Bitmap-panel render-pass selector of tiles made afterwards.
    int32_t renderPass = 0;
};

struct SparseGridMapData {
    float resolution = 0.05f; // metres per cell
    // Cells row after row, 32 per row; cell (c, r) of tile (tx, ty) is map cell
    // (32·tx + c, 32·ty + r). At most the first 1024 bytes are used.
    std::unordered_map<TileKey, std::vector<uint8_t>, TileKeyHash> tiles;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
