/*
 * Finds where wall segments meet and records on each wall what its ends do there. linkWalls runs
 * over ordered pairs, asks segmentsIntersect for a meeting point and lets linkEnd change the first
 * wall only; the second gets its own turn. Later pairs read the kinds and neighbours set by
 * earlier ones, so the order of the walls decides who joins at a crowded corner.
 */
#include "scene/objects/wall_linking.h"

#include "scene/objects/segment_heading.h"

#include <algorithm>
#include <cmath>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

constexpr float linkEpsilon = 1.1920929e-7f;

bool pointsNear(const WallPoint& p, const WallPoint& q, float tol)
{
    return std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol;
}

WallPoint startOf(const core::Line& line)
{
    return {line.startX, line.startY};
}

WallPoint endOf(const core::Line& line)
{
    return {line.endX, line.endY};
}

bool withinBox(const core::Line& line, const WallPoint& p, float tol)
{
    return p.x >= std::min(line.startX, line.endX) - tol && p.x <= std::max(line.startX, line.endX) + tol &&
           p.y >= std::min(line.startY, line.endY) - tol && p.y <= std::max(line.startY, line.endY) + tol;
}

int32_t firstOrZero(const std::vector<int32_t>& ids)
{
    return ids.empty() ? 0 : ids.front();
}

bool listed(const WallEnds& wall, int32_t id)
{
    return std::count(wall.startNeighbours.begin(), wall.startNeighbours.end(), id) > 0 ||
           std::count(wall.endNeighbours.begin(), wall.endNeighbours.end(), id) > 0;
}

// References to the start or end fields of one wall, so that linkEnd serves both ends.
// sideViaStart is 0 for a start and 2 for an end.
struct EndOfWall {
    WallPoint point;
    int& kind;
    int& side;
    std::vector<int32_t>& neighbours;
    float& adjust;
    int sideViaStart;
};

// One end of A against meeting point p of A and B.
void linkEnd(WallEnds& a, EndOfWall end, const WallEnds& b, const WallPoint& p, float tol)
{
    // The first corner found is kept: a joined end is not touched again, while a kind 0 end can
    // still become joined.
    if (end.kind == 2 || !pointsNear(end.point, p, tol))
        return;
    // A neighbour's end already joined to a third wall does not count. If A's end, B's start and
    // C's start share a point, in that order, A and B join and C gets kind 0.
    const bool viaStart = pointsNear(end.point, startOf(b.line), tol) &&
                          !(b.startKind == 2 && firstOrZero(b.startNeighbours) != a.id);
    const bool viaEnd =
        pointsNear(end.point, endOf(b.line), tol) && !(b.endKind == 2 && firstOrZero(b.endNeighbours) != a.id);
    if (!viaStart && !viaEnd) {
        end.kind = 0;
        return;
    }
    end.kind = 2;
    end.side = end.sideViaStart + (viaEnd ? 1 : 0);
    // A wall met at both ends is listed only once, so an end can have kind 2 and an empty
    // neighbour list.
    if (!listed(a, b.id))
        end.neighbours.push_back(b.id);
    const float d = std::hypot(end.point.x - p.x, end.point.y - p.y);
    const bool inside = p.x >= std::min(a.line.startX, a.line.endX) && p.x <= std::max(a.line.startX, a.line.endX);
    // For a wall along x from 0 to 2, a meeting point at 2.03 lengthens the end by 0.03 and one at
    // 1.98 cuts it by 0.02.
    end.adjust += inside ? -d : d;
}

} // namespace

WallEnds::WallEnds(const core::Line& segment) : id(segment.id), line(segment)
{
    const SegmentHeading h = segmentHeading(segment.endX - segment.startX, segment.endY - segment.startY);
    length = h.length;
    heading = h.heading;
}

std::optional<WallPoint> segmentsIntersect(const core::Line& a, const core::Line& b, float tol)
{
    const float ax = a.endX - a.startX;
    const float ay = a.endY - a.startY;
    const float bx = b.endX - b.startX;
    const float by = b.endY - b.startY;
    const float cross = ax * by - ay * bx;
    // The cross product grows with both lengths, so the limit for parallel scales with them: walls
    // of 10 and 5 use about 6e-6. This also keeps the division below away from zero.
    if (std::fabs(cross) > linkEpsilon * std::max(1.0f, std::hypot(ax, ay) * std::hypot(bx, by))) {
        const float t = ((b.startX - a.startX) * by - (b.startY - a.startY) * bx) / cross;
        const WallPoint p{a.startX + t * ax, a.startY + t * ay};
        if (withinBox(a, p, tol) && withinBox(b, p, tol))
            return p;
        return std::nullopt;
    }
    for (const WallPoint& mine : {startOf(a), endOf(a)}) {
        for (const WallPoint& theirs : {startOf(b), endOf(b)}) {
            if (pointsNear(mine, theirs, tol))
                return mine;
        }
    }
    return std::nullopt;
}

void linkWalls(const std::vector<WallEnds*>& walls, float tol)
{
    for (WallEnds* a : walls) {
        for (const WallEnds* b : walls) {
            if (a == b)
                continue;
            const std::optional<WallPoint> p = segmentsIntersect(a->line, b->line, tol);
            if (!p)
                continue;
            linkEnd(*a, {startOf(a->line), a->startKind, a->startSide, a->startNeighbours, a->startAdjust, 0}, *b,
                    *p, tol);
            linkEnd(*a, {endOf(a->line), a->endKind, a->endSide, a->endNeighbours, a->endAdjust, 2}, *b, *p, tol);
        }
    }
    // Needs the final kinds, so it runs after all pairs. At a tol of 0.05, an unattached wall of
    // length 0.08 is flagged.
    for (WallEnds* wall : walls)
        wall->isolatedShort = 2 * tol > wall->length && wall->startKind == 1 && wall->endKind == 1;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
