// Axis-aligned box in the map frame; also the bounding box every shape keeps.
// Plain value, any thread.
#pragma once

#include "algorithm/grid_cell_helper/i_2d_bounding_area.h"
#include "core/rectangle.h"

#include <array>
#include <limits>
#include <vector>

namespace vemo::algorithm::GridCellHelper {

class AABB2D : public I2DBoundingArea {
public:
    // Empty: max lies just below min on both axes.
    AABB2D() = default;
    AABB2D(float minX, float minY, float maxX, float maxY);
    AABB2D(const vemo::core::Vector2f& a, const vemo::core::Vector2f& b);
    AABB2D(const vemo::core::Vector2f& a, const vemo::core::Vector2f& b,
           const vemo::core::Vector2f& c, const vemo::core::Vector2f& d);

    float getMinX() const { return minX_; }
    float getMinY() const { return minY_; }
    float getMaxX() const { return maxX_; }
    float getMaxY() const { return maxY_; }
    void setMinX(float value) { minX_ = value; }
    void setMinY(float value) { minY_ = value; }
    void setMaxX(float value) { maxX_ = value; }
    void setMaxY(float value) { maxY_ = value; }

    // Zero width or zero height counts as empty.
    bool isEmpty() const { return !(minX_ < maxX_ && minY_ < maxY_); }

    const AABB2D& getBoundingBox() const override { return *this; }
    // Bounds included; emptiness is not tested.
    bool contains(const vemo::core::Vector2f& point) const override;
    // Touching boxes intersect; an empty box intersects nothing.
    bool intersects(const AABB2D& other) const override;
    // The intersection test without the emptiness checks.
    bool overlaps(const AABB2D& other) const;

    void expand(const AABB2D& other);
    void clip(const vemo::core::RectangleF& rect);

    // Order: (maxX, maxY), (minX, maxY), (minX, minY), (maxX, minY).
    void getCorners(std::vector<vemo::core::Vector2f>& out) const;
    std::array<vemo::core::Vector2f, 4> corners() const;

private:
    float minX_ = 0;
    float minY_ = 0;
    float maxX_ = -std::numeric_limits<float>::epsilon();
    float maxY_ = -std::numeric_limits<float>::epsilon();
};

} // namespace vemo::algorithm::GridCellHelper
