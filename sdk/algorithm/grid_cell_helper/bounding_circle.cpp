/*
 * Tests a circle against points and boxes by comparing squared distances with the cached squared
 * radius, which avoids square roots. Touching counts as a hit in all three tests.
 */
#include "algorithm/grid_cell_helper/bounding_circle.h"

#include "algorithm/grid_cell_helper/obb_2d.h"

#include <algorithm>
#include <cmath>

namespace vemo::algorithm::GridCellHelper {

using vemo::core::Vector2f;

BoundingCircle::BoundingCircle(const Vector2f& center, float radius)
    : cx_(center.x()), cy_(center.y()), r_(radius), r2_(radius * radius),
      box_(center.x() - radius, center.y() - radius, center.x() + radius, center.y() + radius) {}

bool BoundingCircle::contains(const Vector2f& point) const {
    const float dx = point.x() - cx_;
    const float dy = point.y() - cy_;
    // The square around the circle is tested first. It also rejects a negative radius, whose
    // square alone would look valid.
    return -r_ <= dx && dx <= r_ && -r_ <= dy && dy <= r_ && dx * dx + dy * dy <= r2_;
}

bool BoundingCircle::intersects(const AABB2D& box) const {
    if (box.isEmpty()) return false;
    // The box edges are taken relative to the centre, so their signs tell on which side of it the
    // box lies.
    const float a = box.getMinX() - cx_;
    const float b = box.getMaxX() - cx_;
    const float c = box.getMinY() - cy_;
    const float d = box.getMaxY() - cy_;
    if (a - r_ > 0 || b + r_ < 0 || c - r_ > 0 || d + r_ < 0) return false;
    // When the centre is level with the box on one axis, the nearest point lies straight along the
    // other, and the line above has already checked that distance.
    if ((c <= 0 && 0 <= d) || (a <= 0 && 0 <= b)) return true;
    // Otherwise the nearest point is a corner. With radius 5 and a box from (3, 4) to (6, 8)
    // relative to the centre, 9 + 16 = 25 just touches.
    const float m = std::min(std::fabs(a), std::fabs(b));
    const float n = std::min(std::fabs(c), std::fabs(d));
    return m * m + n * n <= r2_;
}

bool BoundingCircle::intersects(const OBB2D& box) const {
    // In the box's own frame the rotated box is axis-aligned. The excess beyond each half extent
    // is then the distance outside on that axis, and 0 within it.
    const Vector2f local = box.getTransform().toLocal(getCenter());
    const AABB2D& lb = box.getLocalBox();
    const float bx = (lb.getMinX() + lb.getMaxX()) / 2;
    const float by = (lb.getMinY() + lb.getMaxY()) / 2;
    const float ex = std::max(0.0f, std::fabs(local.x() - bx) - (lb.getMaxX() - bx));
    const float ey = std::max(0.0f, std::fabs(local.y() - by) - (lb.getMaxY() - by));
    return ex * ex + ey * ey <= r2_;
}

} // namespace vemo::algorithm::GridCellHelper
