/*
 * Answers geometric questions about a fixed set of wall segments with two helpers: where a ray
 * meets a wall, and how far a point lies from a segment. Laser scans and the clear-leg test cast
 * rays, while map cells and wall ends are judged by distance. The way search builds on the
 * clear-leg test, linking doorway points depth first.
 */
#include "support/simulated_robot/simulated_room.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace pilotdeck::test {
namespace {

// Where the ray from (x, y) along (dx, dy) meets the segment: the ray parameter,
// or a negative value when it misses.
double rayParameter(double x, double y, double dx, double dy, const WallSegment& wall)
{
    // Solves start + t * d = wall start + s * e by cross products. From (0, 0) along (1, 0), the
    // wall from (1, -3) to (1, 1) has e = (0, 4) and denominator 4, so t = 1 and s = 0.75: a hit
    // at (1, 0).
    const double ex = wall.x1 - wall.x0;
    const double ey = wall.y1 - wall.y0;
    const double denominator = dx * ey - dy * ex;
    // A ray parallel to the wall counts as a miss, even when it runs along it, and the division
    // below stays away from zero.
    if (std::fabs(denominator) < 1e-12)
        return -1;
    const double wx = wall.x0 - x;
    const double wy = wall.y0 - y;
    const double t = (wx * ey - wy * ex) / denominator;
    const double s = (wx * dy - wy * dx) / denominator;
    // s outside 0 to 1 is a hit beyond the wall's ends. A wall behind the start gives a negative
    // t, which the caller drops as a miss.
    return s >= 0 && s <= 1 ? t : -1;
}

double distanceToSegment(double x, double y, const WallSegment& wall)
{
    const double ex = wall.x1 - wall.x0;
    const double ey = wall.y1 - wall.y0;
    const double length2 = ex * ex + ey * ey;
    // Projects the point on the segment and clamps to its ends; a segment of no length is measured
    // as its start point.
    const double s = length2 > 0 ? std::clamp(((x - wall.x0) * ex + (y - wall.y0) * ey) / length2, 0.0, 1.0) : 0;
    return std::hypot(x - (wall.x0 + s * ex), y - (wall.y0 + s * ey));
}

double length(RoomPoint from, RoomPoint to)
{
    return std::hypot(to.x - from.x, to.y - from.y);
}

} // namespace

// The inner walls leave doorways, so the room reads as three parts on the map.
SimulatedRoom::SimulatedRoom()
    : walls_{{minX, minY, maxX, minY},
             {maxX, minY, maxX, maxY},
             {maxX, maxY, minX, maxY},
             {minX, maxY, minX, minY},
             {1, minY, 1, 1},
             {minX, -0.5, -1.5, -0.5}},
      doorways_{{1, 2}, {-0.25, -0.5}}
{
}

double SimulatedRoom::rayCast(double x, double y, double angle, double maxRange) const
{
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    double nearest = 0;
    for (const WallSegment& wall : walls_) {
        const double t = rayParameter(x, y, dx, dy, wall);
        // The direction has length 1, so t is in metres. A wall exactly at the start is skipped,
        // which leaves 0 free to mean that nothing was met.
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
        // Four rays give -pi, -pi/2, 0 and pi/2; pi is left out because it is the same direction
        // as -pi.
        point.angle = static_cast<float>(-pi + 2 * pi * i / rays);
        point.distance = static_cast<float>(rayCast(pose.x, pose.y, pose.yaw + point.angle, maxRange));
        point.valid = point.distance > 0;
    }
    return points;
}

int8_t SimulatedRoom::cellAt(double x, double y, double cellSize) const
{
    // Half the cell's diagonal, about 0.035 m for a 0.05 m cell, so a wall that only cuts a corner
    // still marks the cell. Walls are tested before the bounds, which makes cells just outside the
    // room's edge occupied too.
    const double reach = cellSize * std::sqrt(0.5);
    for (const WallSegment& wall : walls_)
        if (distanceToSegment(x, y, wall) <= reach)
            return occupiedCell;
    return x > minX && x < maxX && y > minY && y < maxY ? freeCell : unknownCell;
}

bool SimulatedRoom::isClear(RoomPoint from, RoomPoint to, double radius) const
{
    const double metres = length(from, to);
    if (metres == 0)
        return true;
    // The ray runs one radius past the target, since the body's front gets there: with a radius of
    // 0.3, a wall 0.2 m behind the target blocks the leg.
    if (rayCast(from.x, from.y, std::atan2(to.y - from.y, to.x - from.x), metres + radius) != 0)
        return false;
    // The body also scrapes the end of a wall it passes too near.
    const WallSegment leg{from.x, from.y, to.x, to.y};
    for (const WallSegment& wall : walls_)
        if (distanceToSegment(wall.x0, wall.y0, leg) < radius || distanceToSegment(wall.x1, wall.y1, leg) < radius)
            return false;
    return true;
}

std::vector<RoomPoint> SimulatedRoom::wayBetween(RoomPoint from, RoomPoint to, double radius) const
{
    // This stays the answer when the search finds no way, so a caller cannot tell from the result
    // alone that the leg is clear.
    std::vector<RoomPoint> best{to};
    if (isClear(from, to, radius))
        return best;
    // Negative until the search has found a way.
    double bestLength = -1;
    std::vector<RoomPoint> way;
    std::vector<bool> used(doorways_.size(), false);
    // Every order of unused doorways; the room has few.
    const std::function<void(RoomPoint, double)> search = [&](RoomPoint at, double travelled) {
        if (bestLength >= 0 && travelled >= bestLength)
            return;
        if (isClear(at, to, radius)) {
            bestLength = travelled + length(at, to);
            best = way;
            best.push_back(to);
            return;
        }
        for (size_t i = 0; i < doorways_.size(); ++i) {
            if (used[i] || !isClear(at, doorways_[i], radius))
                continue;
            // Marks the doorway for this branch only and is undone after it, so other orders can
            // use it; the marks also bound the recursion by the number of doorways.
            used[i] = true;
            way.push_back(doorways_[i]);
            search(doorways_[i], travelled + length(at, doorways_[i]));
            way.pop_back();
            used[i] = false;
        }
    };
    search(from, 0);
    return best;
}

} // namespace pilotdeck::test
