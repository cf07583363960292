/*
 * Turns a map point into a grabbed handle, and each later drag step into a new rectangle. hitArea
 * measures the point in the rectangle's own frame and picks the handle within reach; dragArea then
 * chooses the edit by that handle. The grab is state carried between steps: a side drag moves its
 * cross line and a corner drag may rename its handle, so the next step needs the same grab
 * together with the rectangle returned last.
 */
#include "workmodes/area_handles.h"

#include <algorithm>
#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

// Orthonormal axes at the rectangle's middle, so toFrame and toMap undo each other. Start (0, 0)
// and end (4, 0) give centre (2, 0), halfLength 2, ux (1, 0) and uy (0, 1); map point (3, 1)
// becomes (1, 1).
struct Frame {
    core::Vector2f centre;
    core::Vector2f ux;
    core::Vector2f uy;
    float halfLength = 0;

    explicit Frame(const core::OrientedRect& rect)
    {
        const core::Vector2f start(rect.startX, rect.startY);
        const core::Vector2f end(rect.endX, rect.endY);
        centre = (start + end) / 2;
        const core::Vector2f along = end - start;
        halfLength = along.norm() / 2;
        // A centre line of length zero has no direction and dividing by its norm would give NaN,
        // so the map's x axis stands in.
        ux = halfLength > 0 ? core::Vector2f(along / along.norm()) : core::Vector2f(1, 0);
        uy = core::Vector2f(-ux.y(), ux.x());
    }
    core::Vector2f toFrame(const core::Vector2f& point) const
    {
        const core::Vector2f d = point - centre;
        return core::Vector2f(d.dot(ux), d.dot(uy));
    }
    core::Vector2f toMap(float x, float y) const { return centre + x * ux + y * uy; }
};

core::OrientedRect rectOf(const core::Vector2f& start, const core::Vector2f& end, float halfWidth)
{
    return core::OrientedRect(start.x(), start.y(), end.x(), end.y(), halfWidth);
}

bool isStartCorner(AreaHandle handle)
{
    return handle == AreaHandle::StartMinusCorner || handle == AreaHandle::StartPlusCorner;
}

bool isMinusCorner(AreaHandle handle)
{
    return handle == AreaHandle::StartMinusCorner || handle == AreaHandle::EndMinusCorner;
}

AreaHandle mirrored(AreaHandle corner)
{
    switch (corner) {
    case AreaHandle::StartMinusCorner: return AreaHandle::StartPlusCorner;
    case AreaHandle::StartPlusCorner: return AreaHandle::StartMinusCorner;
    case AreaHandle::EndMinusCorner: return AreaHandle::EndPlusCorner;
    case AreaHandle::EndPlusCorner: return AreaHandle::EndMinusCorner;
    default: return corner;
    }
}

// Moves one end freely, so the area may turn as well as stretch while its half width stays.
core::OrientedRect moveRectEnd(const core::OrientedRect& rect, bool start, const core::Vector2f& step)
{
    core::Vector2f from(rect.startX, rect.startY);
    core::Vector2f to(rect.endX, rect.endY);
    (start ? from : to) += step;
    // A step that leaves the ends too close is refused whole, not shortened: ends 0.10 apart with
    // a step of 0.06 inwards would leave 0.04, so the old rectangle comes back.
    if ((to - from).norm() < minimumExtent) return rect;
    return rectOf(from, to, rect.halfWidth);
}

// Moves one side's midpoint and rebuilds the area square to the line between both midpoints,
// keeping the length. With minus (0, -1), plus (0, 1) and halfLength 2, a step of (0, 1) on plus
// gives a centre of (0, 0.5), ends (-2, 0.5) and (2, 0.5), and half width 1.5.
core::OrientedRect moveSide(const core::OrientedRect& rect, CrossLine& cross, bool minus, const core::Vector2f& step)
{
    (minus ? cross.minus : cross.plus) += step;
    const core::Vector2f across = cross.plus - cross.minus;
    const float length = across.norm();
    const Frame before(rect);
    core::Vector2f ux = before.ux;
    // When the midpoints meet there is no direction to derive, so the previous one is kept.
    if (length > 0) {
        const core::Vector2f v = across / length;
        ux = core::Vector2f(v.y(), -v.x());
        // The start stays on its side.
        if (ux.dot(before.ux) < 0) ux = -ux;
    }
    const core::Vector2f centre = (cross.minus + cross.plus) / 2;
    // Only the returned half width is clamped. The cross line keeps the raw midpoints, so a drag
    // can pass through zero width and widen again beyond it.
    return rectOf(centre - cross.halfLength * ux, centre + cross.halfLength * ux,
                  std::max(length / 2, minimumExtent));
}

core::OrientedRect moveCorner(const core::OrientedRect& rect, AreaGrab& grab, const core::Vector2f& step)
{
    const Frame frame(rect);
    const float dx = step.dot(frame.ux);
    const float dy = step.dot(frame.uy);
    core::Vector2f start(rect.startX, rect.startY);
    core::Vector2f end(rect.endX, rect.endY);
    core::Vector2f& moved = isStartCorner(grab.handle) ? start : end;
    const core::Vector2f stretched = moved + dx * frame.ux;
    const core::Vector2f& other = isStartCorner(grab.handle) ? end : start;
    // Too short a result drops only the lengthwise part; the crosswise part below still applies.
    if ((stretched - other).norm() >= minimumExtent) moved = stretched;
    start += (dy / 2) * frame.uy;
    end += (dy / 2) * frame.uy;
    float halfWidth = isMinusCorner(grab.handle) ? rect.halfWidth - dy / 2 : rect.halfWidth + dy / 2;
    // A negative half width means the corner crossed the opposite side. From half width 1, dy -2.6
    // on a plus corner gives -0.3, which becomes 0.3 with the minus corner now held.
    if (halfWidth < 0) {
        halfWidth = -halfWidth;
        grab.handle = mirrored(grab.handle);
    }
    return rectOf(start, end, std::max(halfWidth, minimumExtent));
}

} // namespace

AreaGrab hitArea(const core::OrientedRect& rect, const core::Vector2f& point)
{
    AreaGrab grab;
    const Frame frame(rect);
    const float L = frame.halfLength;
    const float W = rect.halfWidth;
    float minX = point.x(), maxX = point.x(), minY = point.y(), maxY = point.y();
    bool first = true;
    for (const float sx : {-L, L}) {
        for (const float sy : {-W, W}) {
            const core::Vector2f corner = frame.toMap(sx, sy);
            if (first) {
                minX = maxX = corner.x();
                minY = maxY = corner.y();
                first = false;
            }
            minX = std::min(minX, corner.x());
            maxX = std::max(maxX, corner.x());
            minY = std::min(minY, corner.y());
            maxY = std::max(maxY, corner.y());
        }
    }
    // This box follows the map axes. For an unturned rectangle it equals the rectangle, so handles
    // reach inwards only; a turned one leaves room for grabs just outside its edges.
    if (point.x() < minX || point.x() > maxX || point.y() < minY || point.y() > maxY) return grab;
    const core::Vector2f local = frame.toFrame(point);
    const float x = local.x();
    const float y = local.y();
    const bool nearStart = std::fabs(x + L) < handleReach;
    const bool nearEnd = std::fabs(x - L) < handleReach;
    const bool nearMinus = std::fabs(y + W) < handleReach;
    const bool nearPlus = std::fabs(y - W) < handleReach;
    const bool inX = -L <= x && x <= L;
    const bool inY = -W <= y && y <= W;
    const auto set = [&grab](AreaHandle handle) {
        grab.handle = handle;
        return grab;
    };
    // The order settles overlaps in small areas: with L 0.05 and x 0, both ends are 0.05 away and
    // within reach, and the start wins.
    if (nearStart) {
        if (nearPlus) return set(AreaHandle::StartPlusCorner);
        if (nearMinus) return set(AreaHandle::StartMinusCorner);
        if (inY) return set(AreaHandle::StartEnd);
    } else if (nearEnd) {
        if (nearPlus) return set(AreaHandle::EndPlusCorner);
        if (nearMinus) return set(AreaHandle::EndMinusCorner);
        if (inY) return set(AreaHandle::EndEnd);
    } else if (nearMinus || nearPlus) {
        if (!inX) return grab;
        // Taken in map coordinates at the moment of the grab, because moveSide works from these
        // midpoints and not from the rectangle's ends.
        grab.cross = CrossLine{frame.toMap(0, -W), frame.toMap(0, W), L};
        return set(nearMinus ? AreaHandle::MinusSide : AreaHandle::PlusSide);
    }
    if (inX && inY) return set(AreaHandle::Body);
    return grab;
}

core::OrientedRect dragArea(const core::OrientedRect& rect, AreaGrab& grab, const core::Vector2f& step,
                            bool resizeLocked)
{
    switch (grab.handle) {
    case AreaHandle::None: return rect;
    case AreaHandle::Body:
        return rectOf(core::Vector2f(rect.startX, rect.startY) + step, core::Vector2f(rect.endX, rect.endY) + step,
                      rect.halfWidth);
    case AreaHandle::StartEnd:
    case AreaHandle::EndEnd:
        return resizeLocked ? rect : moveRectEnd(rect, grab.handle == AreaHandle::StartEnd, step);
    case AreaHandle::MinusSide:
    case AreaHandle::PlusSide:
        if (resizeLocked || !grab.cross) return rect;
        return moveSide(rect, *grab.cross, grab.handle == AreaHandle::MinusSide, step);
    // The four corners arrive here, and resizeLocked does not hold them back.
    default: return moveCorner(rect, grab, step);
    }
}

} // namespace vemo::kairon::pilot_deck
