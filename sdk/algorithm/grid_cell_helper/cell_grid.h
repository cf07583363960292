// A regular map grid: cell (0, 0) has its corner at the origin, columns grow
// with x and rows with y. Plain value, any thread.
#pragma once

#include <cstdint>

namespace vemo::algorithm::GridCellHelper {

struct CellGrid {
    float resolution;
    float originX;
    float originY;
    int32_t cellsX;
    int32_t cellsY;
    float halfResolution;
    float endX;
    float endY;

    // Throws std::invalid_argument unless the resolution is finite and
    // positive and both counts are not negative.
    CellGrid(float resolution, float originX, float originY, int32_t cellsX, int32_t cellsY);
};

} // namespace vemo::algorithm::GridCellHelper
