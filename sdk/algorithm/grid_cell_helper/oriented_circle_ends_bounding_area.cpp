/*
 * Answers capsule queries as the union of two circles and an oriented box, so a point or box
 * matches as soon as one of the three parts accepts it. The cached bounds start from the first
 * circle, so that member must be initialised before them.
 */
#include "algorithm/grid_cell_helper/oriented_circle_ends_bounding_area.h"

namespace vemo::algorithm::GridCellHelper {

using vemo::core::Vector2f;

OrientedCircleEndsBoundingArea::OrientedCircleEndsBoundingArea(const Vector2f& start, const Vector2f& end,
                                                               float radius)
    : startCircle_(start, radius), endCircle_(end, radius), box_(start, end, radius),
      bounds_(startCircle_.getBoundingBox()) {
    bounds_.expand(endCircle_.getBoundingBox());
    bounds_.expand(box_.getBoundingBox());
}

bool OrientedCircleEndsBoundingArea::contains(const Vector2f& point) const {
    // For a capsule from (0,0) to (4,0) with radius 1, the point (4.5,0) lies beyond the box but
    // is accepted by the end circle.
    return startCircle_.contains(point) || endCircle_.contains(point) || box_.contains(point);
}

bool OrientedCircleEndsBoundingArea::intersects(const AABB2D& box) const {
    return startCircle_.intersects(box) || endCircle_.intersects(box) || box_.intersects(box);
}

} // namespace vemo::algorithm::GridCellHelper
