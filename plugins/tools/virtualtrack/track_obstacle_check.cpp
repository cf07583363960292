#include "tools/virtualtrack/track_obstacle_check.h"

#include "controller/data_model/i_robot_data.h"
#include "controller/grid_map/i_map_manager.h"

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

// One side of the band with what each strip needs of it, worked out once.
struct Edge {
    double yLow;
    double yHigh;
    double x0;
    double y0;
    // x per unit of y; 0 for a level side, whose two ends are taken as they are.
    double slope;
    double xOther;
    bool level;
};

std::array<Edge, 4> bandEdges(const std::array<Point, 4>& corners)
{
    std::array<Edge, 4> edges{};
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point& p = corners[i];
        const Point& q = corners[(i + 1) % corners.size()];
        const bool level = p.y == q.y;
        edges[i] = {std::min(p.y, q.y), std::max(p.y, q.y), p.x, p.y, level ? 0 : (q.x - p.x) / (q.y - p.y), q.x,
                    level};
    }
    return edges;
}

// The x extent of the convex band inside the closed strip y0 <= y <= y1; false when they do not meet.
bool stripExtent(const std::array<Edge, 4>& edges, double y0, double y1, double& xMin, double& xMax)
{
    bool met = false;
    const auto take = [&](double x) {
        xMin = met ? std::min(xMin, x) : x;
        xMax = met ? std::max(xMax, x) : x;
        met = true;
    };
    for (const Edge& edge : edges) {
        const double low = std::max(y0, edge.yLow);
        const double high = std::min(y1, edge.yHigh);
        if (low > high) continue;
        if (edge.level) {
            take(edge.x0);
            take(edge.xOther);
            continue;
        }
        take(edge.x0 + (low - edge.y0) * edge.slope);
        take(edge.x0 + (high - edge.y0) * edge.slope);
    }
    return met;
}

int64_t cellIndex(double offset, double resolution)
{
    return static_cast<int64_t>(std::floor(offset / resolution));
}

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
    const auto edges = bandEdges(corners);
    double yMin = corners[0].y;
    double yMax = corners[0].y;
    for (const Point& corner : corners) {
        yMin = std::min(yMin, corner.y);
        yMax = std::max(yMax, corner.y);
    }
    const int64_t firstRow = std::max<int64_t>(0, cellIndex(yMin - area.y, ry));
    const int64_t lastRow = std::min<int64_t>(rows - 1, cellIndex(yMax - area.y, ry));
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const double y0 = area.y + double(row) * ry;
        double xMin = 0;
        double xMax = 0;
        if (!stripExtent(edges, y0, y0 + ry, xMin, xMax)) continue;
        const int64_t firstColumn = std::max<int64_t>(0, cellIndex(xMin - area.x, rx));
        const int64_t lastColumn = std::min<int64_t>(columns - 1, cellIndex(xMax - area.x, rx));
        const auto centreY = static_cast<float>(y0 + 0.5 * ry);
        // Each read at a cell's centre, half a cell from either edge.
        const auto firstCentre = static_cast<float>(area.x + (double(firstColumn) + 0.5) * rx);
        const auto step = static_cast<float>(rx);
        for (int64_t column = firstColumn; column <= lastColumn; ++column) {
            const float centreX = firstCentre + float(column - firstColumn) * step;
            if (map.getCellAt(centreX, centreY) < obstacleCellBelow) return {true, true};
        }
    }
    return {true, false};
}

TrackCheck checkTrackObstacle(const core::Line& segment, IRobotData* data)
{
    if (!data) return {};
    float size = 2 * defaultTrackClearance;
    data->getRobotSize(size);
    return checkBand(data->getExploreMap(), segment, size * 0.5f);
}

} // namespace vemo::kairon::pilot_deck
