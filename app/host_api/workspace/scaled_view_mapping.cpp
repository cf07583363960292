/*
 * Scales map rectangles and oriented areas into view units; an area comes as a centre line plus a
 * half width and leaves as four corners.
 */
#include "host_api/workspace/scaled_view_mapping.h"

#include <cmath>

namespace vemo::kairon::pilot_deck {

QRectF ScaledViewMapping::rect(const core::RectangleF& rect) const
{
    return {length(rect.x), length(rect.y), length(rect.width), length(rect.height)};
}

QPolygonF ScaledViewMapping::area(const core::OrientedRect& area) const
{
    const float dx = area.endX - area.startX;
    const float dy = area.endY - area.startY;
    const float along = std::sqrt(dx * dx + dy * dy);
    QPolygonF polygon;
    // A zero-length centre line has no direction, and the divisions below would be by zero.
    if (along == 0) return polygon;
    // The centre line's direction scaled to halfWidth, applied turned by 90 degrees. From (0,0) to
    // (4,0) with halfWidth 1 the corners are (0,-1), (4,-1), (4,1), (0,1) before scaling.
    const float ox = dx * area.halfWidth / along;
    const float oy = dy * area.halfWidth / along;
    polygon << point(area.startX + oy, area.startY - ox) << point(area.endX + oy, area.endY - ox)
            << point(area.endX - oy, area.endY + ox) << point(area.startX - oy, area.startY + ox);
    return polygon;
}

} // namespace vemo::kairon::pilot_deck
