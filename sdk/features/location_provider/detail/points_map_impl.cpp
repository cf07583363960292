/*
 * Derives a byte grid from point features on demand. points() and clear() mark the grid as out of
 * date, and the next call of a grid accessor goes through ensureGrid() to rebuildGrid(), which
 * bounds the circles, sizes the grid and lets markPoint() fill in each point. The accessors return
 * references into the same stored fields, so a later rebuild changes what an earlier reference
 * shows.
 */
#include "features/location_provider/detail/points_map_impl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vemo::features::location_provider::detail {
namespace {

struct Bounds {
    // The bounds start reversed so that the first point replaces them. A NaN coordinate compares
    // false in std::min and std::max and leaves them unchanged.
    double minX = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double minY = std::numeric_limits<double>::max();
    double maxY = std::numeric_limits<double>::lowest();
};

Bounds boundsOf(const std::vector<PointPDF>& points)
{
    Bounds b;
    for (const PointPDF& p : points) {
        const double r = p.circular_error_probability;
        b.minX = std::min(b.minX, p.location.x - r);
        b.maxX = std::max(b.maxX, p.location.x + r);
        b.minY = std::min(b.minY, p.location.y - r);
        b.maxY = std::max(b.maxY, p.location.y + r);
    }
    return b;
}

// trunc((extent + half a cell) / resolution), or -1 when it is not a usable count.
int64_t cellCount(double extent, double resolution)
{
    // The half cell absorbs rounding: an extent of 0.2999 at 0.05 gives about 6.5 and so 6 cells,
    // where plain division would truncate to 5.
    const double cells = std::trunc((extent + 0.5 * resolution) / resolution);
    // Tested before the cast, because converting a double that is out of range or NaN to an
    // integer is undefined.
    if (!std::isfinite(cells) || cells < 0 || cells > static_cast<double>(PointsMapImpl::maximumCells)) return -1;
    return static_cast<int64_t>(cells);
}

// trunc(value) clamped into [low, high]; NaN gives high + 1 so that nothing is marked.
int64_t clampedCell(double value, int64_t low, int64_t high)
{
    // With 10 columns high is 9, so NaN gives 10 and the loop guard in markPoint() stops at once.
    if (std::isnan(value)) return high + 1;
    const double t = std::trunc(value);
    if (t < static_cast<double>(low)) return low;
    if (t > static_cast<double>(high)) return high;
    return static_cast<int64_t>(t);
}

} // namespace

PointsMapImpl::PointsMapImpl(uint64_t timestamp)
{
    grid_.timestamp = timestamp;
    grid_.resolution = core::Vector2f(0.05f, 0.05f);
}

core::RectangleF& PointsMapImpl::getMapArea()
{
    ensureGrid();
    return grid_.area;
}

core::Vector2f& PointsMapImpl::getMapPosition()
{
    ensureGrid();
    return grid_.position;
}

Eigen::Vector2i& PointsMapImpl::getMapDimension()
{
    ensureGrid();
    return grid_.dimension;
}

std::vector<uint8_t>& PointsMapImpl::getMapData()
{
    ensureGrid();
    return grid_.data;
}

std::vector<PointPDF>& PointsMapImpl::points()
{
    // rebuildGrid() sets the flag again, so a caller that keeps this reference across a grid
    // access must call points() again before changing more points.
    gridValid_ = false;
    return points_;
}

void PointsMapImpl::clear()
{
    grid_.area.width = 0;
    grid_.area.height = 0;
    grid_.dimension = Eigen::Vector2i::Zero();
    grid_.timestamp = 0;
    grid_.data.clear();
    points_.clear();
    gridValid_ = false;
}

void PointsMapImpl::ensureGrid()
{
    // Without points there is nothing to bound, so the fields keep what they last held; after
    // clear() that is a grid of zero size.
    if (!gridValid_ && !points_.empty()) rebuildGrid();
}

void PointsMapImpl::rebuildGrid()
{
    const Bounds b = boundsOf(points_);
    const double rx = grid_.resolution.x();
    const double ry = grid_.resolution.y();
    // One cell of margin on every side, computed in this form on purpose.
    const double originX = rx * ((b.minX - rx) / rx);
    const double endX = rx * ((b.maxX + rx) / rx);
    const double originY = ry * ((b.minY - ry) / ry);
    const double endY = ry * ((b.maxY + ry) / ry);
    // One point at x = 1 with radius 0.1 and resolution 0.05 runs from 0.85 to 1.15: a width of
    // 0.3, or 6 cells.
    grid_.area = core::RectangleF(static_cast<float>(originX), static_cast<float>(originY),
                                  static_cast<float>(endX - originX), static_cast<float>(endY - originY));
    grid_.position = core::Vector2f(grid_.area.x, grid_.area.y);
    const int64_t dimensionX = cellCount(endX - originX, rx);
    const int64_t dimensionY = cellCount(endY - originY, ry);
    // Set before the early return below, so a grid that is too large is not worked out again on
    // every access.
    gridValid_ = true;
    grid_.data.clear();
    // cellCount() caps each side at 2^27, so the product stays within 2^54 and cannot overflow
    // int64_t.
    if (dimensionX < 0 || dimensionY < 0 || static_cast<uint64_t>(dimensionX * dimensionY) > maximumCells) {
        grid_.dimension = Eigen::Vector2i::Zero();
        return;
    }
    grid_.dimension = Eigen::Vector2i(static_cast<int>(dimensionX), static_cast<int>(dimensionY));
    grid_.data.assign(static_cast<size_t>(dimensionX * dimensionY), 0);
    for (const PointPDF& point : points_) markPoint(point, originX, originY);
}

void PointsMapImpl::markPoint(const PointPDF& point, double originX, double originY)
{
    const double rx = grid_.resolution.x();
    const double ry = grid_.resolution.y();
    const double r = point.circular_error_probability;
    const core::Location& at = point.location;
    const int64_t columns = grid_.dimension.x();
    const int64_t rows = grid_.dimension.y();
    // These ranges only narrow the search. In the example above x runs from about cell 1 to 5, and
    // cell 5, with its centre at 1.125, is 0.125 away and fails the distance test below.
    const int64_t x0 = clampedCell((at.x - r - originX) / rx, 0, columns - 1);
    const int64_t x1 = clampedCell((at.x + r - originX) / rx, 0, columns - 1);
    const int64_t y0 = clampedCell((at.y - r - originY) / ry, 0, rows - 1);
    const int64_t y1 = clampedCell((at.y + r - originY) / ry, 0, rows - 1);
    // Both ends inclusive: x1 and y1 are cells whose centres may lie within r.
    for (int64_t cy = y0; cy <= y1 && cy < rows; ++cy) {
        const double dy = originY + static_cast<double>(cy) * ry + 0.5 * ry - at.y;
        for (int64_t cx = x0; cx <= x1 && cx < columns; ++cx) {
            const double dx = originX + static_cast<double>(cx) * rx + 0.5 * rx - at.x;
            // The height counts too, so a point whose z is farther from 0 than r marks nothing.
            if (std::sqrt(dx * dx + dy * dy + at.z * at.z) <= r) {
                grid_.data[static_cast<size_t>(cy * columns + cx)] = 255;
            }
        }
    }
}

} // namespace vemo::features::location_provider::detail
