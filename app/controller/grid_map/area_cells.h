// Which cells of a grid's buffer an area covers: its first column and row and
// its size in cells, found as the grid store places a piece, so a float
// quotient such as 15.9999 never drops a row and an area half a cell off the
// buffer's cells is found where its cells were put. The map editor's image
// export and map text file and the failed-tile picture count cells through
// it. Plain functions, any thread.
#pragma once

#include "core/rectangle.h"
#include "core/vector2f.h"

#include <cstdint>

namespace vemo::kairon::pilot_deck {

struct AreaCells {
    int64_t firstColumn = 0;
    int64_t firstRow = 0;
    int64_t columns = 0;
    int64_t rows = 0;
};

// length / cell + 0.5, truncated: 0.95 m of 0.05 m cells => 19.
int64_t cellCountOf(float length, float cell);
// (position − origin) / cell + 0.5 in float, truncated, as the grid store
// merges a piece: 15.99999 => 16, 20.5 => 21, -0.2 => 0.
int64_t cellIndexOf(float position, float origin, float cell);
// area inside a buffer whose cell (0, 0) starts at bufferCorner; no cells
// unless both cell sizes are positive.
AreaCells areaCellsOf(const core::RectangleF& area, const core::Vector2f& bufferCorner,
                      const core::Vector2f& resolution);

} // namespace vemo::kairon::pilot_deck
