/*
 * Tests an oriented rectangle against points, circles and other boxes by moving the problem into
 * the rectangle's own frame, where its sides are parallel to the axes. The set method derives the
 * frame, local box, corners and world box together, and the queries depend on those four agreeing.
 * Most queries try the world box first as a cheap rejection, then decide exactly in the local
 * frame.
 */
#include "algorithm/grid_cell_helper/obb_2d.h"

#include "algorithm/grid_cell_helper/bounding_circle.h"

#include <cmath>

namespace vemo::algorithm::GridCellHelper {

using vemo::core::Vector2f;

OBB2D::OBB2D() {
    corners_.fill(Vector2f(0, 0));
}

OBB2D::OBB2D(const Vector2f& start, const Vector2f& end, float halfWidth) {
    set(start, end, halfWidth);
}

// From start (0,0) to end (0,4) with half width 1, the frame sits at (0,2) turned 90 degrees, the
// local box is (-2,-1) to (2,1), and the world box spans about x -1 to 1 and y 0 to 4. The corners
// must be turned to world coordinates before the world box is taken from them.
void OBB2D::set(const Vector2f& start, const Vector2f& end, float halfWidth) {
    const float dx = end.x() - start.x();
    const float dy = end.y() - start.y();
    const float angle = std::atan2(dy, dx);
    const float length = std::sqrt(dx * dx + dy * dy);
    transform_.set(Vector2f((start.x() + end.x()) / 2, (start.y() + end.y()) / 2), angle);
    localBox_ = AABB2D(-length / 2, -halfWidth, length / 2, halfWidth);
    corners_ = localBox_.corners();
    transform_.toWorld(corners_);
    worldBox_ = AABB2D(corners_[0], corners_[1], corners_[2], corners_[3]);
}

void OBB2D::getCorners(std::vector<Vector2f>& out) const {
    out.assign(corners_.begin(), corners_.end());
}

Vector2f OBB2D::getCenter() const {
    return Vector2f((corners_[0].x() + corners_[1].x() + corners_[2].x() + corners_[3].x()) / 4,
                    (corners_[0].y() + corners_[1].y() + corners_[2].y() + corners_[3].y()) / 4);
}

bool OBB2D::contains(const Vector2f& point) const {
    return worldBox_.contains(point) && localBox_.contains(transform_.toLocal(point));
}

// Two rectangles are disjoint exactly when some side direction of either one separates them. The
// world box test covers the map axes, and the second overlap covers this box's own axes.
bool OBB2D::intersects(const AABB2D& box) const {
    if (localBox_.isEmpty() || worldBox_.isEmpty() || box.isEmpty()) return false;
    if (!worldBox_.overlaps(box)) return false;
    std::array<Vector2f, 4> quad = box.corners();
    transform_.toLocal(quad);
    return AABB2D(quad[0], quad[1], quad[2], quad[3]).overlaps(localBox_);
}

bool OBB2D::intersects(const OBB2D& other) const {
    if (!worldBox_.intersects(other.worldBox_)) return false;
    if (localBox_.isEmpty() || other.localBox_.isEmpty()) return false;
    // Each call checks only the axes of the box it is called on, so both directions are needed.
    return cornersOverlapLocal(other) && other.cornersOverlapLocal(*this);
}

bool OBB2D::cornersOverlapLocal(const OBB2D& other) const {
    std::array<Vector2f, 4> quad = other.corners_;
    transform_.toLocal(quad);
    return AABB2D(quad[0], quad[1], quad[2], quad[3]).overlaps(localBox_);
}

bool OBB2D::isInside(const OBB2D& other) const {
    if (!other.worldBox_.intersects(worldBox_)) return false;
    if (localBox_.isEmpty() || other.localBox_.isEmpty()) return false;
    // A rectangle is convex, so having all four corners inside is enough for the whole box.
    for (const Vector2f& corner : corners_) {
        if (!other.contains(corner)) return false;
    }
    return true;
}

bool OBB2D::contains(const BoundingCircle& circle) const {
    if (!contains(circle.getCenter())) return false;
    const Vector2f local = transform_.toLocal(circle.getCenter());
    const float r = circle.getRadius();
    // Rotation keeps lengths, so the radius is compared unchanged with the distance to each of the
    // four sides.
    return r <= localBox_.getMaxX() - local.x() && r <= local.x() - localBox_.getMinX() &&
           r <= localBox_.getMaxY() - local.y() && r <= local.y() - localBox_.getMinY();
}

} // namespace vemo::algorithm::GridCellHelper
