/*
 * Builds axis-aligned boxes and tests, merges and trims them by comparing their four bounds.
 * Emptiness is encoded in the bounds themselves, as a max not above its min, so the operations
 * that combine boxes check for it before they compare.
 */
#include "algorithm/grid_cell_helper/aabb_2d.h"

#include <algorithm>

namespace vemo::algorithm::GridCellHelper {

using vemo::core::Vector2f;

// The bounds are stored as given, not sorted; a min at or above its max makes an empty box. The
// constructors from points sort instead, so their corners may come in any order.
AABB2D::AABB2D(float minX, float minY, float maxX, float maxY)
    : minX_(minX), minY_(minY), maxX_(maxX), maxY_(maxY) {}

AABB2D::AABB2D(const Vector2f& a, const Vector2f& b)
    : minX_(std::min(a.x(), b.x())), minY_(std::min(a.y(), b.y())),
      maxX_(std::max(a.x(), b.x())), maxY_(std::max(a.y(), b.y())) {}

AABB2D::AABB2D(const Vector2f& a, const Vector2f& b, const Vector2f& c, const Vector2f& d)
    : minX_(std::min({a.x(), b.x(), c.x(), d.x()})), minY_(std::min({a.y(), b.y(), c.y(), d.y()})),
      maxX_(std::max({a.x(), b.x(), c.x(), d.x()})), maxY_(std::max({a.y(), b.y(), c.y(), d.y()})) {}

bool AABB2D::contains(const Vector2f& point) const {
    return minX_ <= point.x() && point.x() <= maxX_ && minY_ <= point.y() && point.y() <= maxY_;
}

bool AABB2D::intersects(const AABB2D& other) const {
    return !isEmpty() && !other.isEmpty() && overlaps(other);
}

bool AABB2D::overlaps(const AABB2D& other) const {
    return maxX_ >= other.minX_ && minX_ <= other.maxX_ && maxY_ >= other.minY_ && minY_ <= other.maxY_;
}

void AABB2D::expand(const AABB2D& other) {
    if (&other == this || other.isEmpty()) return;
    // An empty box still holds numbers that must not join the union: merging [5, 6] into the
    // default box by min and max would stretch it from 0 to 6.
    if (isEmpty()) {
        *this = other;
        return;
    }
    minX_ = std::min(minX_, other.minX_);
    minY_ = std::min(minY_, other.minY_);
    maxX_ = std::max(maxX_, other.maxX_);
    maxY_ = std::max(maxY_, other.maxY_);
}

void AABB2D::clip(const vemo::core::RectangleF& rect) {
    if (isEmpty()) return;
    minX_ = std::max(minX_, rect.x);
    minY_ = std::max(minY_, rect.y);
    maxX_ = std::min(maxX_, rect.x + rect.width);
    maxY_ = std::min(maxY_, rect.y + rect.height);
    // Without overlap the bounds have crossed or met, so they are reset to one fixed empty box.
    // The negated comparison also catches NaN.
    if (!(minX_ < maxX_) || !(maxY_ > minY_)) *this = AABB2D(0, 0, 0, 0);
}

void AABB2D::getCorners(std::vector<Vector2f>& out) const {
    const std::array<Vector2f, 4> quad = corners();
    out.assign(quad.begin(), quad.end());
}

std::array<Vector2f, 4> AABB2D::corners() const {
    return {Vector2f(maxX_, maxY_), Vector2f(minX_, maxY_), Vector2f(minX_, minY_), Vector2f(maxX_, minY_)};
}

} // namespace vemo::algorithm::GridCellHelper
