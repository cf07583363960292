/*
 * Tells whether a set of line segments hangs together as one piece. segmentsConnected spreads from
 * the first line to every line it can reach, with touch deciding each pair: two lines join when
 * they cross or come within segmentTouchTolerance.
 */
#include "services/segments_connected.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vemo::kairon::pilot_deck {
namespace {

struct Point {
    double x;
    double y;
};

Point startOf(const core::Line& line) { return {line.startX, line.startY}; }
Point endOf(const core::Line& line) { return {line.endX, line.endY}; }

// Positive when b lies to the left of the line from o to a, negative to the right, zero on it.
double turn(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double distanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // A segment of zero length takes t = 0, which avoids the division and measures to its single
    // point.
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
    // Keeps the nearest point on the segment: from (0, 0) to (4, 0) the point (6, 0) gives t =
    // 1.5, cut to 1, so the distance is 2.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Strict crossing; touching ends and overlaps are left to the distances.
bool crossOver(const core::Line& first, const core::Line& second)
{
    const Point a = startOf(first), b = endOf(first), c = startOf(second), d = endOf(second);
    const double abc = turn(a, b, c), abd = turn(a, b, d), cda = turn(c, d, a), cdb = turn(c, d, b);
    return ((abc > 0 && abd < 0) || (abc < 0 && abd > 0)) && ((cda > 0 && cdb < 0) || (cda < 0 && cdb > 0));
}

bool touch(const core::Line& first, const core::Line& second)
{
    if (crossOver(first, second)) return true;
    // Segments that do not cross are nearest at an end point of one of them, so these four
    // distances are enough.
    const double nearest = std::min({distanceToSegment(startOf(first), startOf(second), endOf(second)),
                                     distanceToSegment(endOf(first), startOf(second), endOf(second)),
                                     distanceToSegment(startOf(second), startOf(first), endOf(first)),
                                     distanceToSegment(endOf(second), startOf(first), endOf(first))});
    return nearest <= segmentTouchTolerance;
}

} // namespace

bool segmentsConnected(const std::vector<core::Line>& lines)
{
    if (lines.empty()) return true;
    std::vector<bool> reached(lines.size(), false);
    std::vector<std::size_t> pending{0};
    reached[0] = true;
    std::size_t count = 1;
    while (!pending.empty()) {
        const std::size_t current = pending.back();
        pending.pop_back();
        for (std::size_t other = 0; other < lines.size(); ++other) {
            if (reached[other] || !touch(lines[current], lines[other])) continue;
            // Marked when queued rather than when taken out, so no line is queued or counted
            // twice.
            reached[other] = true;
            ++count;
            pending.push_back(other);
        }
    }
    return count == lines.size();
}

} // namespace vemo::kairon::pilot_deck
