// Which pixels of one 128 × 128 grid-map tile an update rewrites, and from
// which cells: the overlap of the tile and the updated area, converted to
// pixel and cell indices by adding 0.4 and truncating. The ranges are clamped
// to the tile and to the cell buffer, so an area whose size does not match its
// buffer can neither write outside the tile nor read outside the cells.
#pragma once

#include "core/rectangle.h"

namespace vemo::robot_platforms::kairon::gui::obj {

constexpr int gridMapTilePixels = 128;

struct GridMapTileFill {
    int column = 0;       // first pixel column
    int row = 0;          // first pixel row
    int sourceColumn = 0; // first cell column
    int sourceRow = 0;    // first cell row
    int columns = 0;      // pixels per row written
    int rows = 0;         // rows written
};

// tile: the tile's rectangle; area: the cell buffer's; updated: the part of it
// that changed (metres). An empty result has zero columns or rows.
GridMapTileFill gridMapTileFill(const core::RectangleF& tile, const core::RectangleF& area,
                                const core::RectangleF& updated, int cellColumns, int cellRows);

} // namespace vemo::robot_platforms::kairon::gui::obj
