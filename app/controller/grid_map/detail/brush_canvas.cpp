/*
 * Gives the brushes a checked view of a map's cells and paints disks through it. canvasOf does all
 * the checks on the map once, so the painters can compute cell offsets without looking at the map
 * again. The canvas borrows the cell storage and is valid only while that storage is neither freed
 * nor resized.
 */
#include "controller/grid_map/detail/brush_canvas.h"

#include "host_api/controller/grid_map/detail/cell_rounding.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vemo::kairon::pilot_deck::detail {

Canvas canvasOf(const features::location_provider::Map& map)
{
    Canvas canvas;
    if (map.isNull()) return canvas;
    const Eigen::Vector2i dimension = map.getMapDimension();
    std::vector<uint8_t>& data = map.getMapData();
    const float resolution = map.getMapResolution().x();
    const core::RectangleF& area = map.getMapArea();
    // Multiplied in 64 bits, as 50000 × 50000 cells would overflow an int.
    const int64_t cellCount = static_cast<int64_t>(dimension.x()) * dimension.y();
    if (dimension.x() <= 0 || dimension.y() <= 0 || static_cast<int64_t>(data.size()) < cellCount) return canvas;
    if (!(resolution > 0) || !std::isfinite(resolution) || !std::isfinite(area.x) || !std::isfinite(area.y)) {
        return canvas;
    }
    canvas.cells = data.data();
    canvas.columns = dimension.x();
    canvas.rows = dimension.y();
    canvas.cornerX = area.x;
    canvas.cornerY = area.y;
    canvas.resolution = resolution;
    return canvas;
}

void paintDiskOn(const Canvas& canvas, const core::Vector2f& centre, float radius, int8_t value)
{
    const float resolution = canvas.resolution;
    const int64_t centreColumn = floorToCell((centre.x() - canvas.cornerX) / resolution);
    const int64_t centreRow = floorToCell((centre.y() - canvas.cornerY) / resolution);
    // Rounded to whole cells: 0.12 m at 0.05 m gives r = 2, and the five rows come out 3, 5, 5, 5
    // and 3 cells wide.
    const int64_t r = floorToCell(radius / resolution + 0.5f);
    // Only the rows inside the map, so a huge radius costs no more than the map.
    const int64_t firstRow = std::max<int64_t>(centreRow - r, 0);
    const int64_t lastRow = std::min(centreRow + r, canvas.rows - 1);
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const int64_t k = std::abs(row - centreRow);
        int64_t w = r;
        if (k > 0) {
            const float offset = static_cast<float>(k) * resolution;
            const float square = radius * radius - offset * offset;
            // Rounding r up can put the outermost row beyond the radius: 0.13 m gives r = 3 and an
            // offset of 0.15 m. The square is then negative, and half = 0 paints a single cell
            // there.
            const float half = square > 0 ? std::sqrt(square) : 0.0f;
            w = floorToCell(half / resolution + 0.5f);
        }
        // Columns may lie outside the map here; fill cuts them.
        canvas.fill(row, centreColumn - w, centreColumn + w, value);
    }
}

} // namespace vemo::kairon::pilot_deck::detail
