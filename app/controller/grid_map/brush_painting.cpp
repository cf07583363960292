/*
 * Checks brush input and passes it to the painters that write the cells. Each brush first takes a
 * canvas from the map and does nothing if there is none or the radius is not finite. A polyline is
 * turned into a list of finite segments and painted in one call, so that the painter can see which
 * capsules join.
 */
#include "controller/grid_map/brush_painting.h"

#include "controller/grid_map/detail/capsule_painting.h"

#include <algorithm>
#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

using detail::canvasOf;
using detail::Canvas;
using features::location_provider::Map;

bool isFinite(const core::Vector2f& point) { return std::isfinite(point.x()) && std::isfinite(point.y()); }

detail::BrushSegment segmentOf(const core::Vector2f& a, const core::Vector2f& b)
{
    return detail::BrushSegment{a.x(), a.y(), b.x(), b.y()};
}

} // namespace

void paintDisk(Map map, const core::Vector2f& centre, float radius, int8_t value)
{
    // The canvas points into the map's own cells, so writing through it changes the caller's map
    // although the handle came by value.
    const Canvas canvas = canvasOf(map);
    if (canvas && isFinite(centre) && std::isfinite(radius)) detail::paintDiskOn(canvas, centre, radius, value);
}

void paintCapsule(Map map, const core::Vector2f& point1, const core::Vector2f& point2, float radius, int8_t value)
{
    const Canvas canvas = canvasOf(map);
    if (canvas && isFinite(point1) && isFinite(point2) && std::isfinite(radius)) {
        detail::paintCapsuleBySpans(canvas, segmentOf(point1, point2), radius, value);
    }
}

void paintPolyline(Map map, const std::vector<core::Vector2f>& points, float radius, int8_t value)
{
    // One canvas for the whole stroke, and each point read once.
    const Canvas canvas = canvasOf(map);
    if (!canvas || !std::isfinite(radius) || points.empty()) return;
    if (points.size() == 1) {
        if (isFinite(points.front())) detail::paintDiskOn(canvas, points.front(), radius, value);
        return;
    }
    // Sized once and written through a pointer: no call per segment. Kept per
    // thread, so painting a stroke like the last one neither allocates nor fills.
    static thread_local std::vector<detail::BrushSegment> stroke;
    // At least two points are left here, so the subtraction cannot wrap. This is the upper limit;
    // the second resize cuts the list to the segments kept.
    stroke.resize(points.size() - 1);
    detail::BrushSegment* out = stroke.data();
    size_t count = 0;
    // Starts with its end on the first point, because each pass first moves the old end to the
    // start.
    detail::BrushSegment segment{0, 0, points.front().x(), points.front().y()};
    for (size_t i = 1; i < points.size(); ++i) {
        const float* xy = points[i].data();
        segment.ax = segment.bx;
        segment.ay = segment.by;
        segment.bx = xy[0];
        segment.by = xy[1];
        // A point that is not finite drops both segments touching it and the gap is not bridged:
        // A, B, NaN, D, E leaves A-B and D-E.
        if (std::isfinite(segment.ax) && std::isfinite(segment.ay) && std::isfinite(segment.bx) &&
            std::isfinite(segment.by)) {
            out[count++] = segment;
        }
    }
    stroke.resize(count);
    detail::paintStrokeBySpans(canvas, stroke, radius, value);
}

// Covers the points alone, without any brush radius: (2, 5) and (-1, 7) give x -1, y 5, width 3,
// height 2.
core::RectangleF boundingRectOfPoints(const std::vector<core::Vector2f>& points)
{
    if (points.empty()) return core::RectangleF();
    // Plain floats: a stroke has a point every few pixels.
    float lowX = points.front().x();
    float lowY = points.front().y();
    float highX = lowX;
    float highY = lowY;
    for (const core::Vector2f& point : points) {
        const float* xy = point.data();
        const float x = xy[0];
        const float y = xy[1];
        if (x < lowX) lowX = x;
        if (y < lowY) lowY = y;
        if (highX < x) highX = x;
        if (highY < y) highY = y;
    }
    return core::RectangleF(lowX, lowY, highX - lowX, highY - lowY);
}

} // namespace vemo::kairon::pilot_deck
