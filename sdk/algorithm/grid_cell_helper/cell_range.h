// Inclusive column range [x0, x1] and row range [y0, y1] of grid cells;
// x1 < x0 means no cell. Plain value.
#pragma once

#include <cstdint>

namespace vemo::algorithm::GridCellHelper {

struct CellRange {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = -1;
    int32_t y1 = -1;

    bool isEmpty() const { return x1 < x0 || y1 < y0; }
};

} // namespace vemo::algorithm::GridCellHelper
