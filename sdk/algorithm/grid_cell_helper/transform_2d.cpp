/*
 * Converts points between a box's frame and the map by a rotation and a shift. The sine and cosine
 * are computed once in set, and the conversions read those rather than the angle, so changing the
 * angle field alone has no effect on them.
 */
#include "algorithm/grid_cell_helper/transform_2d.h"

#include "algorithm/grid_cell_helper/aabb_2d.h"

#include <cmath>

namespace vemo::algorithm::GridCellHelper {

using vemo::core::Vector2f;

void Transform2D::set(const Vector2f& position, float angle_) {
    x = position.x();
    y = position.y();
    cosAngle = std::cos(angle_);
    sinAngle = std::sin(angle_);
    angle = angle_;
}

Vector2f Transform2D::toWorld(const Vector2f& local) const {
    return Vector2f(local.x() * cosAngle - local.y() * sinAngle + x,
                    local.x() * sinAngle + local.y() * cosAngle + y);
}

// Undoes toWorld by reversing its steps: shift first, then rotate back. With position (1,2) and a
// 90 degree angle, local (3,0) maps to (1,5), and (1,5) gives offsets (0,3) and returns to (3,0).
Vector2f Transform2D::toLocal(const Vector2f& world) const {
    const float dx = world.x() - x;
    const float dy = world.y() - y;
    return Vector2f(dx * cosAngle + dy * sinAngle, dy * cosAngle - dx * sinAngle);
}

void Transform2D::toWorld(std::array<Vector2f, 4>& quad) const {
    for (Vector2f& point : quad) point = toWorld(point);
}

void Transform2D::toLocal(std::array<Vector2f, 4>& quad) const {
    for (Vector2f& point : quad) point = toLocal(point);
}

void Transform2D::toWorld(const Vector2f* from, Vector2f* to, std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i) to[i] = toWorld(from[i]);
}

AABB2D Transform2D::boundingBoxOf(float minX, float minY, float maxX, float maxY) const {
    std::array<Vector2f, 4> quad = AABB2D(minX, minY, maxX, maxY).corners();
    toWorld(quad);
    return AABB2D(quad[0], quad[1], quad[2], quad[3]);
}

} // namespace vemo::algorithm::GridCellHelper
