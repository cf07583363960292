/*
 * Intersects a horizontal line with a shape and returns the x spans where they meet. shapeKind
 * finds the exact type once, and rowSpans and extremeHeights then rely on that kind for their
 * static casts. A capsule is handled as its two circles and its oriented box, so its spans may
 * overlap and are not sorted. All arithmetic is in double, and a margin that shrinks a part to
 * nothing adds no span.
 */
#include "algorithm/grid_cell_helper/detail/row_spans.h"

#include "algorithm/grid_cell_helper/oriented_circle_ends_bounding_area.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace vemo::algorithm::GridCellHelper::detail {

namespace {

// Narrows span to the x where lo <= a*x + b <= hi.
bool clipSlab(Span& span, double a, double b, double lo, double hi) {
    // The value does not change along the line, so the slab holds either all of it or none, and
    // the span stays as it is.
    if (a == 0) return lo <= b && b <= hi;
    double from = (lo - b) / a;
    double to = (hi - b) / a;
    // Dividing by a negative slope swaps the ends: for a = -2, b = 1 and the slab [-3, 5] the
    // divisions give 2 and -2, so the x range is [-2, 2].
    if (a < 0) std::swap(from, to);
    span.lo = std::max(span.lo, from);
    span.hi = std::min(span.hi, to);
    return span.lo <= span.hi;
}

void addBox(RowSpans& out, const AABB2D& box, double y, double m) {
    const double minX = box.getMinX() - m;
    const double maxX = box.getMaxX() + m;
    // A negative margin can turn the box inside out; the first comparison drops it then.
    if (minX <= maxX && box.getMinY() - m <= y && y <= box.getMaxY() + m) out.add({minX, maxX});
}

void addCircle(RowSpans& out, const BoundingCircle& circle, double y, double m) {
    const double r = circle.getRadius() + m;
    const double dy = y - circle.getCenter().y();
    // The sign of r must be tested by itself, because squaring would hide a radius shrunk below
    // zero.
    if (r < 0 || dy * dy > r * r) return;
    // Half the chord: a radius of 0.5 at 0.3 from the centre gives the root of 0.25 - 0.09, which
    // is 0.4.
    const double half = std::sqrt(r * r - dy * dy);
    out.add({circle.getCenter().x() - half, circle.getCenter().x() + half});
}

void addOrientedBox(RowSpans& out, const OBB2D& box, double y, double m) {
    const Transform2D& t = box.getTransform();
    const AABB2D& local = box.getLocalBox();
    const double c = t.cosAngle;
    const double s = t.sinAngle;
    const double dy = y - t.y;
    // Starts unbounded and is cut by one slab for each local axis. The sine and cosine of an angle
    // are never both zero, so at least one slab bounds it.
    Span span{-HUGE_VAL, HUGE_VAL};
    // Local x = c*x + (dy*s - tx*c); local y = -s*x + (dy*c + tx*s).
    if (!clipSlab(span, c, dy * s - t.x * c, local.getMinX() - m, local.getMaxX() + m)) return;
    if (!clipSlab(span, -s, dy * c + t.x * s, local.getMinY() - m, local.getMaxY() + m)) return;
    out.add(span);
}

void addCorners(Heights& out, const OBB2D& box, double bottom, double top) {
    for (const vemo::core::Vector2f& corner : box.corners()) out.add(corner.y(), bottom, top);
}

} // namespace

void Heights::add(double y, double bottom, double top) {
    // A height outside the strip lands on its nearer edge, where it only repeats an edge already
    // added.
    if (count < values.size()) values[count++] = std::clamp(y, bottom, top);
}

Heights extremeHeights(const I2DBoundingArea& shape, ShapeKind kind, double bottom, double top) {
    Heights out;
    // The edges alone can miss a shape: a box from y 0.42 to 0.44 inside the strip 0.40 to 0.45
    // meets neither edge, but its own two heights find it.
    out.add(bottom, bottom, top);
    out.add(top, bottom, top);
    switch (kind) {
    case ShapeKind::box:
        out.add(static_cast<const AABB2D&>(shape).getMinY(), bottom, top);
        out.add(static_cast<const AABB2D&>(shape).getMaxY(), bottom, top);
        break;
    case ShapeKind::circle:
        // A circle is widest at its centre's height, so that is its only extra height.
        out.add(static_cast<const BoundingCircle&>(shape).getCenter().y(), bottom, top);
        break;
    case ShapeKind::orientedBox:
        addCorners(out, static_cast<const OBB2D&>(shape), bottom, top);
        break;
    case ShapeKind::capsule: {
        const auto& capsule = static_cast<const OrientedCircleEndsBoundingArea&>(shape);
        out.add(capsule.getStartCircle().getCenter().y(), bottom, top);
        out.add(capsule.getEndCircle().getCenter().y(), bottom, top);
        addCorners(out, capsule.getOrientedBox(), bottom, top);
        break;
    }
    case ShapeKind::other:
        break;
    }
    return out;
}

void RowSpans::add(const Span& span) {
    if (count < spans.size()) spans[count++] = span;
}

ShapeKind shapeKind(const I2DBoundingArea& shape) {
    // typeid on a reference to a polymorphic type gives the object's real class, so a derived
    // class matches none of these and falls through to other.
    const std::type_info& type = typeid(shape);
    if (type == typeid(AABB2D)) return ShapeKind::box;
    if (type == typeid(BoundingCircle)) return ShapeKind::circle;
    if (type == typeid(OBB2D)) return ShapeKind::orientedBox;
    if (type == typeid(OrientedCircleEndsBoundingArea)) return ShapeKind::capsule;
    return ShapeKind::other;
}

RowSpans rowSpans(const I2DBoundingArea& shape, ShapeKind kind, double y, double margin) {
    RowSpans out;
    switch (kind) {
    case ShapeKind::box:
        addBox(out, static_cast<const AABB2D&>(shape), y, margin);
        break;
    case ShapeKind::circle:
        addCircle(out, static_cast<const BoundingCircle&>(shape), y, margin);
        break;
    case ShapeKind::orientedBox:
        addOrientedBox(out, static_cast<const OBB2D&>(shape), y, margin);
        break;
    case ShapeKind::capsule: {
        // Adds at most three spans, which is all that RowSpans can hold.
        const auto& capsule = static_cast<const OrientedCircleEndsBoundingArea&>(shape);
        addCircle(out, capsule.getStartCircle(), y, margin);
        addCircle(out, capsule.getEndCircle(), y, margin);
        addOrientedBox(out, capsule.getOrientedBox(), y, margin);
        break;
    }
    case ShapeKind::other:
        break;
    }
    return out;
}

} // namespace vemo::algorithm::GridCellHelper::detail
