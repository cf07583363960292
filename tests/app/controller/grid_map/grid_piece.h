// Small grid map pieces for the grid store and brush tests. Test thread.
#pragma once

#include "features/location_provider/bitmap_map.h"

#include <cstdint>
#include <vector>

namespace pilotdeck::test {

// columns × rows cells at (x, y); cells given row after row, or all `fill`.
inline vemo::features::location_provider::BitmapMap gridPiece(float x, float y, float resolution, int columns,
                                                               int rows, const std::vector<int8_t>& cells = {},
                                                               int8_t fill = 1)
{
    std::vector<uint8_t> bytes(cells.begin(), cells.end());
    if (cells.empty()) {
        bytes.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), static_cast<uint8_t>(fill));
    }
    vemo::features::location_provider::BitmapMap map;
    map.setMapData({x, y}, {columns, rows}, resolution, bytes, 0);
    return map;
}

} // namespace pilotdeck::test
