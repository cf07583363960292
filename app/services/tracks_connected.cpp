/*
 * Decides by a breadth-first walk whether all lines hang together: the first line is the seed, and
 * each walked line pulls the waiting lines it meets into the list still to be walked. The pair
 * test is segmentsMeet, which tries end points before the crossing of the two extended lines.
 * segmentsMeetAt is the same test on vectors and writes its result only on a hit.
 */
#include "services/tracks_connected.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>

namespace vemo::kairon::pilot_deck {
namespace {

bool closer(float x0, float y0, float x1, float y1, float tolerance)
{
    const float dx = x0 - x1;
    const float dy = y0 - y1;
    return std::sqrt(dx * dx + dy * dy) < tolerance;
}

// Along the segment's dominant axis, widened by the tolerance, bounds inclusive.
bool withinExtent(float sx, float sy, float tx, float ty, float px, float py, float tolerance)
{
    // The point already lies on the segment's line, so its place along the longer axis alone tells
    // whether it is on the segment.
    if (std::fabs(sy - ty) < std::fabs(sx - tx))
        return std::min(sx, tx) - tolerance <= px && px <= std::max(sx, tx) + tolerance;
    return std::min(sy, ty) - tolerance <= py && py <= std::max(sy, ty) + tolerance;
}

} // namespace

bool segmentsMeet(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy, float tolerance,
                  float& atX, float& atY)
{
    // Ends go first because tracks joined in a straight run are parallel, and the crossing below
    // finds nothing for them.
    for (const auto& [x, y] : {std::pair{ax, ay}, std::pair{bx, by}}) {
        if (closer(x, y, cx, cy, tolerance) || closer(x, y, dx, dy, tolerance)) {
            atX = x;
            atY = y;
            return true;
        }
    }
    // Crossing of the two endless lines by determinants: (0,0)–(2,0) against (1,-1)–(1,1) gives
    // den 4, e1 0 and e2 2, hence the point (1, 0).
    const float den = (ax - bx) * (cy - dy) - (ay - by) * (cx - dx);
    const float epsilon = std::numeric_limits<float>::epsilon();
    if (-epsilon <= den && den <= epsilon) return false;
    const float e1 = ax * by - ay * bx;
    const float e2 = cx * dy - cy * dx;
    const float px = (e1 * (cx - dx) - e2 * (ax - bx)) / den;
    const float py = (e1 * (cy - dy) - e2 * (ay - by)) / den;
    if (!withinExtent(ax, ay, bx, by, px, py, tolerance) || !withinExtent(cx, cy, dx, dy, px, py, tolerance))
        return false;
    atX = px;
    atY = py;
    return true;
}

bool segmentsMeetAt(const core::Vector2f& a, const core::Vector2f& b, const core::Vector2f& c,
                    const core::Vector2f& d, float tolerance, core::Vector2f& at)
{
    float x = 0;
    float y = 0;
    if (!segmentsMeet(a.x(), a.y(), b.x(), b.y(), c.x(), c.y(), d.x(), d.y(), tolerance, x, y)) return false;
    at = {x, y};
    return true;
}

bool tracksConnected(const std::vector<core::Line>& lines)
{
    if (lines.empty()) return true;
    // The size minus one relies on the return for an empty list above.
    std::vector<std::size_t> pending(lines.size() - 1);
    std::iota(pending.begin(), pending.end(), std::size_t(1));
    // The first foundCount entries; found grows during the walk, and later entries are walked too.
    std::vector<std::size_t> found(lines.size(), 0);
    std::size_t foundCount = 1;
    std::size_t pendingCount = pending.size();
    const core::Line* line = lines.data();
    std::size_t* waiting = pending.data();
    std::size_t* reached = found.data();
    for (std::size_t walked = 0; walked < foundCount && pendingCount > 0; ++walked) {
        const core::Line& k = line[reached[walked]];
        std::size_t kept = 0;
        float x = 0;
        float y = 0;
        for (std::size_t i = 0; i < pendingCount; ++i) {
            const std::size_t j = waiting[i];
            const core::Line& other = line[j];
            // Lines that do not meet are packed to the front of the same array; kept never passes
            // i, so no unread entry is overwritten.
            if (segmentsMeet(k.startX, k.startY, k.endX, k.endY, other.startX, other.startY, other.endX, other.endY,
                             trackMeetTolerance, x, y))
                reached[foundCount++] = j;
            else
                waiting[kept++] = j;
        }
        pendingCount = kept;
    }
    return pendingCount == 0;
}

} // namespace vemo::kairon::pilot_deck
