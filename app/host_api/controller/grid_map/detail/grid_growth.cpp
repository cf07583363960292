/*
 * Decides whether a piece fits the present buffer and, if not, works out the layout of a larger
 * one without allocating it. plannedGrowth chooses each of the four edges on its own, and
 * layoutFor turns them into whole cells and refuses a grid above the cap.
 */
#include "host_api/controller/grid_map/detail/grid_growth.h"

#include "host_api/controller/grid_map/rectangle_helpers.h"

#include <cmath>

namespace vemo::kairon::pilot_deck::detail {
namespace {

constexpr float marginCells = 16;

struct Edges {
    float left;
    float top;
    float right;
    float bottom;
};

std::optional<GridLayout> layoutFor(const Edges& edges, const core::Vector2f& resolution)
{
    const float columns = std::ceil((edges.right - edges.left) / resolution.x());
    const float rows = std::ceil((edges.bottom - edges.top) / resolution.y());
    // Also false for NaN; keeps the casts below in range.
    if (!(columns >= 1 && rows >= 1 && columns <= maxGridCells && rows <= maxGridCells)) return std::nullopt;
    // 37 columns become (37 + 15) / 16 * 16 = 48. The origin stays at the left edge, so the
    // padding widens the grid to the right, and the cap is tested again with the padded stride.
    const int64_t stride = (static_cast<int64_t>(columns) + 15) / 16 * 16;
    if (stride * static_cast<int64_t>(rows) > maxGridCells) return std::nullopt;
    GridLayout layout;
    layout.origin = core::Vector2f(edges.left, edges.top);
    layout.resolution = resolution;
    layout.stride = static_cast<int32_t>(stride);
    layout.rows = static_cast<int32_t>(rows);
    return layout;
}

Edges withMargins(const core::RectangleF& area, const core::Vector2f& resolution)
{
    return {area.x - marginCells * resolution.x(), area.y - marginCells * resolution.y(),
            area.x + area.width + marginCells * resolution.x(),
            area.y + area.height + marginCells * resolution.y()};
}

} // namespace

bool needsGrowth(const core::RectangleF& buffer, const core::Vector2f& resolution, const core::RectangleF& area,
                 const core::Vector2f& areaResolution)
{
    return std::fabs(areaResolution.x() - resolution.x()) >= rectangleEps ||
           std::fabs(areaResolution.y() - resolution.y()) >= rectangleEps || !containsArea(buffer, area);
}

std::optional<GridLayout> plannedGrowth(const core::RectangleF& buffer, bool bufferEmpty,
                                        const core::RectangleF& area, const core::Vector2f& resolution)
{
    const Edges margins = withMargins(area, resolution);
    const float bufferRight = buffer.x + buffer.width;
    const float bufferBottom = buffer.y + buffer.height;
    // For a buffer from 0 to 10 m and a piece from 9 to 12 m at 0.05 m, the left edge stays at 0
    // and the right one moves to 12 + 16 * 0.05 = 12.8 m.
    const Edges edges{area.x - buffer.x < rectangleEps ? margins.left : buffer.x,
                      area.y - buffer.y < rectangleEps ? margins.top : buffer.y,
                      bufferRight - (area.x + area.width) < rectangleEps ? margins.right : bufferRight,
                      bufferBottom - (area.y + area.height) < rectangleEps ? margins.bottom : bufferBottom};
    std::optional<GridLayout> layout = layoutFor(edges, resolution);
    // A first piece 20 m square at (2000, 2000) and 0.05 m would need about 40,416 cells a side to
    // reach the origin, which is over the cap; alone with its margins it needs about 432.
    if (!layout && bufferEmpty) layout = layoutFor(margins, resolution);
    return layout;
}

} // namespace vemo::kairon::pilot_deck::detail
