/*
 * Cuts the tile against the updated rectangle in metres, scales that overlap once into tile pixels
 * and once into buffer cells, then clamps each axis separately. The early returns hand back the
 * zero-initialised result, which means nothing to write.
 */
#include "scene/objects/grid_map_tile_fill.h"

#include <algorithm>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

constexpr float tileEpsilon = 1.1920929e-7f;

// The cast cuts towards zero: 12.7 gives 13, 12.5 gives 12 and -1.5 gives -1, so a negative start
// can come out and is left to clampAxis.
int truncated(float value)
{
    return static_cast<int>(value + 0.4f);
}

// Shifts the start of one axis so both the pixel and the cell index are at
// least 0, then cuts the count at the tile's and the buffer's end.
void clampAxis(int& pixel, int& cell, int& count, int cells)
{
    // Pixel and cell move together to stay paired: pixel -2, cell 3, count 10 become 0, 5 and 8.
    const int shift = std::max({0, -pixel, -cell});
    pixel += shift;
    cell += shift;
    count = std::max(0, std::min({count - shift, gridMapTilePixels - pixel, cells - cell}));
}

} // namespace

GridMapTileFill gridMapTileFill(const core::RectangleF& tile, const core::RectangleF& area,
                                const core::RectangleF& updated, int cellColumns, int cellRows)
{
    GridMapTileFill fill;
    const float left = std::max(tile.x, updated.x);
    const float bottom = std::max(tile.y, updated.y);
    const float right = std::min(tile.x + tile.width, updated.x + updated.width);
    const float top = std::min(tile.y + tile.height, updated.y + updated.height);
    if (right <= left || top <= bottom)
        return fill;
    const float width = right - left;
    const float height = top - bottom;
    if (width <= tileEpsilon && height <= tileEpsilon)
        return fill;
    // Guards the divisions below; the tile needs no such check, since a non-empty overlap implies
    // a positive tile size.
    if (area.width <= 0 || area.height <= 0)
        return fill;

    fill.column = truncated((left - tile.x) * gridMapTilePixels / tile.width);
    fill.row = truncated((bottom - tile.y) * gridMapTilePixels / tile.height);
    fill.sourceColumn = truncated((left - area.x) * cellColumns / area.width);
    fill.sourceRow = truncated((bottom - area.y) * cellRows / area.height);
    fill.columns = truncated(cellColumns * width / area.width);
    fill.rows = truncated(cellRows * height / area.height);
    clampAxis(fill.column, fill.sourceColumn, fill.columns, cellColumns);
    clampAxis(fill.row, fill.sourceRow, fill.rows, cellRows);
    return fill;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
