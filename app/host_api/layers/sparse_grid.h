// Sparse grid data and its look, as a sparse grid-map layer object draws them:
// only the tiles that exist, 32 × 32 cells of one byte each. Plain values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace vemo::kairon::pilot_deck {

struct SparseGridTileIndex {
    int x = 0;
    int y = 0;

    bool operator==(const SparseGridTileIndex& other) const { return x == other.x && y == other.y; }
};

struct SparseGridTileIndexHash {
    size_t operator()(const SparseGridTileIndex& index) const
    {
        return std::hash<uint64_t>()((uint64_t(uint32_t(index.x)) << 32) | uint32_t(index.y));
    }
};

struct SparseGridTile {
    static constexpr int edgeCells = 32;
    // Row-major, edgeCells per row; cells past edgeCells² are not drawn.
    std::vector<uint8_t> cells;
};

// The caller owns it; a layer object only reads it during the call.
struct SparseGrid {
    // Metres per cell, along x and y.
    float resolution = 0;
    std::unordered_map<SparseGridTileIndex, SparseGridTile, SparseGridTileIndexHash> tiles;
};

struct SparseGridStyle {
    // ARGB; only red, green and blue are used.
    uint32_t colour = 0;
    // Opacity of a saturated cell (low byte).
    uint32_t maxAlpha = 0;
    // The cell value from which a cell is drawn with maxAlpha.
    uint32_t saturation = 0;
    // Cell value to ARGB; when set it decides every cell's colour.
    std::function<uint32_t(uint8_t)> colourOf;
    // As MapDisplayOptions::renderPass, for tiles created afterwards.
    int renderPass = 0;
};

} // namespace vemo::kairon::pilot_deck
