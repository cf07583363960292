#include "controller/grid_map/brush_painting.h"

#include "algorithm/grid_cell_helper/bounding_circle.h"
#include "algorithm/grid_cell_helper/obb_2d.h"
#include "controller/grid_map/detail/cell_rounding.h"

#include <algorithm>
#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

using algorithm::GridCellHelper::BoundingCircle;
using algorithm::GridCellHelper::OBB2D;
using detail::floorToCell;
using detail::roundDownToNearest;
using features::location_provider::Map;

// The cells of a map a brush may write, or none.
struct Canvas {
    uint8_t* cells = nullptr;
    int64_t columns = 0;
    int64_t rows = 0;
    core::Vector2f corner = core::Vector2f::Zero();
    float resolution = 0;

    explicit operator bool() const { return cells != nullptr; }

    // Columns first to last of the row, cut to the map.
    void fill(int64_t row, int64_t first, int64_t last, int8_t value) const
    {
        if (row < 0 || row >= rows) return;
        first = std::max<int64_t>(first, 0);
        last = std::min(last, columns - 1);
        if (first > last) return;
        std::fill(cells + row * columns + first, cells + row * columns + last + 1, static_cast<uint8_t>(value));
    }
};

Canvas canvasOf(const Map& map)
{
    Canvas canvas;
    if (map.isNull()) return canvas;
    const Eigen::Vector2i dimension = map.getMapDimension();
    std::vector<uint8_t>& data = map.getMapData();
    const float resolution = map.getMapResolution().x();
    const core::RectangleF& area = map.getMapArea();
    const int64_t cellCount = static_cast<int64_t>(dimension.x()) * dimension.y();
    if (dimension.x() <= 0 || dimension.y() <= 0 || static_cast<int64_t>(data.size()) < cellCount) return canvas;
    if (!(resolution > 0) || !std::isfinite(resolution) || !std::isfinite(area.x) || !std::isfinite(area.y)) {
        return canvas;
    }
    canvas.cells = data.data();
    canvas.columns = dimension.x();
    canvas.rows = dimension.y();
    canvas.corner = core::Vector2f(area.x, area.y);
    canvas.resolution = resolution;
    return canvas;
}

bool isFinite(const core::Vector2f& point) { return std::isfinite(point.x()) && std::isfinite(point.y()); }

void paintDiskOn(const Canvas& canvas, const core::Vector2f& centre, float radius, int8_t value)
{
    const float resolution = canvas.resolution;
    const int64_t centreColumn = floorToCell((centre.x() - canvas.corner.x()) / resolution);
    const int64_t centreRow = floorToCell((centre.y() - canvas.corner.y()) / resolution);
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
            const float half = square > 0 ? std::sqrt(square) : 0.0f;
            w = floorToCell(half / resolution + 0.5f);
        }
        canvas.fill(row, centreColumn - w, centreColumn + w, value);
    }
}

void paintCapsuleOn(const Canvas& canvas, core::Vector2f a, core::Vector2f b, float radius, int8_t value)
{
    const float resolution = canvas.resolution;
    if (b.x() < a.x()) std::swap(a, b);
    const core::Vector2f d = b - a;
    const float length = std::sqrt(d.x() * d.x() + d.y() * d.y());
    if (length < resolution) {
        paintDiskOn(canvas, a, radius, value);
        return;
    }
    const int64_t rc = floorToCell(radius / resolution + 0.5f);
    const auto cellOf = [&](float coordinate, float corner) {
        return roundDownToNearest((coordinate - corner) / resolution);
    };
    const int64_t columnA = cellOf(a.x(), canvas.corner.x());
    const int64_t rowA = cellOf(a.y(), canvas.corner.y());
    const int64_t columnB = cellOf(b.x(), canvas.corner.x());
    const int64_t rowB = cellOf(b.y(), canvas.corner.y());
    const int64_t firstColumn = std::max<int64_t>(columnA - rc, 0);
    const int64_t lastColumn = std::min(columnB + rc, canvas.columns - 1);
    const int64_t firstRow = std::max<int64_t>(std::min(rowA, rowB) - rc, 0);
    const int64_t lastRow = std::min(std::max(rowA, rowB) + rc, canvas.rows - 1);

    const BoundingCircle endA(a, radius);
    const BoundingCircle endB(b, radius);
    const OBB2D band(a, b, std::max(radius, resolution / 2));
    // A cell stands for the point as far from A as the cell is from A's cell:
    // the same products and sums as a vector sum, without its temporaries on
    // the per-cell path.
    const float ax = a.x();
    const float ay = a.y();
    const auto inside = [&](int64_t column, float y) {
        const float dx = static_cast<float>(column - columnA) * resolution;
        const core::Vector2f p(ax + dx, y);
        return endA.contains(p) || endB.contains(p) || band.contains(p);
    };
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const float dy = static_cast<float>(row - rowA) * resolution;
        const float y = ay + dy;
        int64_t left = firstColumn;
        while (left < canvas.columns && !inside(left, y)) ++left;
        int64_t right = lastColumn;
        while (right > left && !inside(right, y)) --right;
        if (0 <= left && left <= right && right < canvas.columns) canvas.fill(row, left, right, value);
    }
}

} // namespace

void paintDisk(Map map, const core::Vector2f& centre, float radius, int8_t value)
{
    const Canvas canvas = canvasOf(map);
    if (canvas && isFinite(centre) && std::isfinite(radius)) paintDiskOn(canvas, centre, radius, value);
}

void paintCapsule(Map map, const core::Vector2f& point1, const core::Vector2f& point2, float radius, int8_t value)
{
    const Canvas canvas = canvasOf(map);
    if (canvas && isFinite(point1) && isFinite(point2) && std::isfinite(radius)) {
        paintCapsuleOn(canvas, point1, point2, radius, value);
    }
}

void paintPolyline(Map map, const std::vector<core::Vector2f>& points, float radius, int8_t value)
{
    if (points.size() == 1) {
        paintDisk(map, points.front(), radius, value);
        return;
    }
    for (size_t i = 1; i < points.size(); ++i) paintCapsule(map, points[i - 1], points[i], radius, value);
}

core::RectangleF boundingRectOfPoints(const std::vector<core::Vector2f>& points)
{
    if (points.empty()) return core::RectangleF();
    core::Vector2f low = points.front();
    core::Vector2f high = points.front();
    for (const core::Vector2f& point : points) {
        low = low.cwiseMin(point);
        high = high.cwiseMax(point);
    }
    return core::RectangleF(low.x(), low.y(), high.x() - low.x(), high.y() - low.y());
}

} // namespace vemo::kairon::pilot_deck
