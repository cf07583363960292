#include "tools/virtualtrack/track_obstacle_check.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/controller/grid_map/i_map_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace vemo::kairon::pilot_deck {
namespace {

struct Point {
    double x;
    double y;
};

// The band's corners in order around it.
std::array<Point, 4> bandCorners(const core::Line& segment, double h)
{
    const double dx = double(segment.endX) - segment.startX;
    const double dy = double(segment.endY) - segment.startY;
    const double length = std::sqrt(dx * dx + dy * dy);
    double ux = 1;
    double uy = 0;
    if (length > 1.1920929e-7) {
        ux = dx / length;
        uy = dy / length;
    }
    const Point a{segment.startX - h * ux, segment.startY - h * uy};
    const Point b{segment.endX + h * ux, segment.endY + h * uy};
    const double nx = -uy * h;
    const double ny = ux * h;
    return {Point{a.x + nx, a.y + ny}, Point{b.x + nx, b.y + ny}, Point{b.x - nx, b.y - ny},
            Point{a.x - nx, a.y - ny}};
}

// The left or the right outline of the band, from its lowest corner through
// the one furthest out to its highest, x as a function of y on both pieces.
struct Outline {
    Point low;
    Point outer;
    Point high;
    double lowSlope;
    double highSlope;

    double xAt(double y) const
    {
        return y <= outer.y ? low.x + (y - low.y) * lowSlope : outer.x + (y - outer.y) * highSlope;
    }
    // The outline's furthest x in the strip low.y <= y0 <= y <= y1 <= high.y:
    // the outer corner when it lies inside, else the strip's end nearer to it.
    double furthestIn(double y0, double y1) const
    {
        if (y0 <= outer.y && outer.y <= y1) return outer.x;
        return xAt(y1 < outer.y ? y1 : y0);
    }
};

double slopeBetween(const Point& from, const Point& to)
{
    return from.y == to.y ? 0 : (to.x - from.x) / (to.y - from.y);
}

// side -1: the left outline, +1 the right; further out is a larger x × side.
// Ties between corners go to the one further out and, for the outer corner,
// to the lower one, so no piece of the outline is level.
Outline outlineOf(const std::array<Point, 4>& corners, double side)
{
    const auto lowerOrFurtherOut = [side](const Point& p, const Point& q) {
        return p.y < q.y || (p.y == q.y && p.x * side > q.x * side);
    };
    const auto lowerOrFurtherIn = [side](const Point& p, const Point& q) {
        return p.y < q.y || (p.y == q.y && p.x * side < q.x * side);
    };
    const auto furtherOutOrLower = [side](const Point& p, const Point& q) {
        return p.x * side > q.x * side || (p.x == q.x && p.y < q.y);
    };
    const Point low = *std::min_element(corners.begin(), corners.end(), lowerOrFurtherOut);
    const Point high = *std::max_element(corners.begin(), corners.end(), lowerOrFurtherIn);
    const Point outer = *std::min_element(corners.begin(), corners.end(), furtherOutOrLower);
    return {low, outer, high, slopeBetween(low, outer), slopeBetween(outer, high)};
}

// floor(offset × cellsPerMetre) as a cell index, -1 for any cell before the
// first and count for any at or past the last: the callers cut to [0, count - 1].
// Inline, as the library floor is a call per row without SSE4.1.
int64_t cellIndex(double offset, double cellsPerMetre, int64_t count)
{
    const double cells = offset * cellsPerMetre;
    if (!(cells >= 0)) return -1;
    if (cells >= double(count)) return count;
    return static_cast<int64_t>(cells);
}

// The centres of the cells to read, gathered over many rows and read in one
// loop: a short loop per row ends at a count the processor mispredicts, and a
// centre worked out just before its read holds the read up.
class CentreBatch {
public:
    explicit CentreBatch(const IMapManager& map) : map_(map) {}

    // count + 1 cells from firstCentre, step apart, at height y; true once a read blocks.
    bool addRow(float firstCentre, float step, int32_t count, float y)
    {
        for (int32_t start = 0; start <= count; start += piece) {
            if (size_ > capacity - piece && readAll()) return true;
            // Whole pieces, so the fill has no count of its own to mispredict.
            float* xs = xs_ + size_;
            float* ys = ys_ + size_;
            for (int32_t i = 0; i < piece; ++i) {
                xs[i] = firstCentre + float(start + i) * step;
                ys[i] = y;
            }
            size_ += std::min(piece, count + 1 - start);
        }
        return false;
    }
    // True when a gathered cell blocks; empty afterwards either way.
    bool readAll()
    {
        const int32_t size = size_;
        size_ = 0;
        for (int32_t i = 0; i < size; ++i)
            if (map_.getCellAt(xs_[i], ys_[i]) < obstacleCellBelow) return true;
        return false;
    }

private:
    static constexpr int32_t piece = 16;
    static constexpr int32_t capacity = 1024;
    const IMapManager& map_;
    float xs_[capacity];
    float ys_[capacity];
    int32_t size_ = 0;
};

} // namespace

TrackCheck checkBand(const IMapManager& map, const core::Line& segment, float clearance)
{
    const core::Vector2f resolution = map.getResolution();
    const double rx = resolution.x();
    const double ry = resolution.y();
    const bool finite = std::isfinite(segment.startX) && std::isfinite(segment.startY) &&
                        std::isfinite(segment.endX) && std::isfinite(segment.endY);
    if (!(rx > 0 && ry > 0) || !(clearance >= 0) || !std::isfinite(clearance) || !finite) return {};
    const core::RectangleF area = map.getWholeArea();
    // Only the stored cells can block, so only they are walked.
    const int64_t columns = static_cast<int64_t>(std::lround(area.width / rx));
    const int64_t rows = static_cast<int64_t>(std::lround(area.height / ry));
    if (columns <= 0 || rows <= 0) return {true, false};
    const auto corners = bandCorners(segment, clearance);
    const Outline left = outlineOf(corners, -1);
    const Outline right = outlineOf(corners, 1);
    const double yMin = left.low.y;
    const double yMax = left.high.y;
    const double columnsPerMetre = 1 / rx;
    const double rowsPerMetre = 1 / ry;
    const int64_t firstRow = std::max<int64_t>(0, cellIndex(yMin - area.y, rowsPerMetre, rows));
    const int64_t lastRow = std::min<int64_t>(rows - 1, cellIndex(yMax - area.y, rowsPerMetre, rows));
    const auto step = static_cast<float>(rx);
    CentreBatch batch(map);
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const double rowBottom = area.y + double(row) * ry;
        const double y0 = std::max(rowBottom, yMin);
        const double y1 = std::min(rowBottom + ry, yMax);
        if (y0 > y1) continue;
        const int64_t firstColumn =
            std::max<int64_t>(0, cellIndex(left.furthestIn(y0, y1) - area.x, columnsPerMetre, columns));
        const int64_t lastColumn =
            std::min<int64_t>(columns - 1, cellIndex(right.furthestIn(y0, y1) - area.x, columnsPerMetre, columns));
        if (firstColumn > lastColumn) continue;
        // Each read at a cell's centre, half a cell from either edge.
        const auto firstCentre = static_cast<float>(area.x + (double(firstColumn) + 0.5) * rx);
        const auto centreY = static_cast<float>(rowBottom + 0.5 * ry);
        const auto count = static_cast<int32_t>(lastColumn - firstColumn);
        if (batch.addRow(firstCentre, step, count, centreY)) return {true, true};
    }
    return {true, batch.readAll()};
}

TrackCheck checkTrackObstacle(const core::Line& segment, IRobotData* data)
{
    if (!data) return {};
    float size = 2 * defaultTrackClearance;
    data->getRobotSize(size);
    return checkBand(data->getExploreMap(), segment, size * 0.5f);
}

} // namespace vemo::kairon::pilot_deck
