#include "controller/grid_map/area_cells.h"

#include "host_api/controller/grid_map/detail/cell_rounding.h"

namespace vemo::kairon::pilot_deck {

int64_t cellCountOf(float length, float cell)
{
    return detail::roundToNearest(length / cell);
}

int64_t cellIndexOf(float position, float origin, float cell)
{
    // The same float sum and rounding as the merge: truncating instead puts a
    // half-cell area one cell early and leaves its last cell out.
    return detail::roundToNearest((position - origin) / cell);
}

AreaCells areaCellsOf(const core::RectangleF& area, const core::Vector2f& bufferCorner,
                      const core::Vector2f& resolution)
{
    const float rx = resolution.x();
    const float ry = resolution.y();
    if (!(rx > 0 && ry > 0)) return {};
    return {cellIndexOf(area.x, bufferCorner.x(), rx), cellIndexOf(area.y, bufferCorner.y(), ry),
            cellCountOf(area.width, rx), cellCountOf(area.height, ry)};
}

} // namespace vemo::kairon::pilot_deck
