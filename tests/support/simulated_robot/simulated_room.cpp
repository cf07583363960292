#include "support/simulated_robot/simulated_room.h"

#include <algorithm>
#include <cmath>

namespace pilotdeck::test {
namespace {

// Where the ray from (x, y) along (dx, dy) meets the segment: the ray parameter,
// or a negative value when it misses.
double rayParameter(double x, double y, double dx, double dy, const WallSegment& wall)
{
    const double ex = wall.x1 - wall.x0;
    const double ey = wall.y1 - wall.y0;
    const double denominator = dx * ey - dy * ex;
    if (std::fabs(denominator) < 1e-12)
        return -1;
    const double wx = wall.x0 - x;
    const double wy = wall.y0 - y;
    const double t = (wx * ey - wy * ex) / denominator;
    const double s = (wx * dy - wy * dx) / denominator;
    return s >= 0 && s <= 1 ? t : -1;
}

double distanceToSegment(double x, double y, const WallSegment& wall)
{
    const double ex = wall.x1 - wall.x0;
    const double ey = wall.y1 - wall.y0;
    const double length2 = ex * ex + ey * ey;
    const double s = length2 > 0 ? std::clamp(((x - wall.x0) * ex + (y - wall.y0) * ey) / length2, 0.0, 1.0) : 0;
    return std::hypot(x - (wall.x0 + s * ex), y - (wall.y0 + s * ey));
}

} // namespace

// The inner walls leave doorways, so the room reads as three parts on the map.
SimulatedRoom::SimulatedRoom()
    : walls_{{minX, minY, maxX, minY},
             {maxX, minY, maxX, maxY},
             {maxX, maxY, minX, maxY},
             {minX, maxY, minX, minY},
             {1, minY, 1, 1},
             {minX, -0.5, -1.5, -0.5}}
{
}

double SimulatedRoom::rayCast(double x, double y, double angle, double maxRange) const
{
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    double nearest = 0;
    for (const WallSegment& wall : walls_) {
        const double t = rayParameter(x, y, dx, dy, wall);
        if (t > 0 && t <= maxRange && (nearest == 0 || t < nearest))
            nearest = t;
    }
    return nearest;
}

std::vector<vemo::features::system_resource::LaserPoint> SimulatedRoom::scanFrom(const vemo::core::Pose& pose,
                                                                                int rays, double maxRange) const
{
    constexpr double pi = 3.14159265358979323846;
    std::vector<vemo::features::system_resource::LaserPoint> points(static_cast<size_t>(rays));
    for (int i = 0; i < rays; ++i) {
        auto& point = points[static_cast<size_t>(i)];
        point.angle = static_cast<float>(-pi + 2 * pi * i / rays);
        point.distance = static_cast<float>(rayCast(pose.x, pose.y, pose.yaw + point.angle, maxRange));
        point.valid = point.distance > 0;
    }
    return points;
}

int8_t SimulatedRoom::cellAt(double x, double y, double cellSize) const
{
    const double reach = cellSize * std::sqrt(0.5);
    for (const WallSegment& wall : walls_)
        if (distanceToSegment(x, y, wall) <= reach)
            return occupiedCell;
    return x > minX && x < maxX && y > minY && y < maxY ? freeCell : unknownCell;
}

} // namespace pilotdeck::test
