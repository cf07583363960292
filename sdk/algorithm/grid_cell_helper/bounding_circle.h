// Circle with its squared radius and bounding box cached; the ends of a
// capsule. Plain value, any thread.
#pragma once

#include "algorithm/grid_cell_helper/aabb_2d.h"

namespace vemo::algorithm::GridCellHelper {

class OBB2D;

class BoundingCircle : public I2DBoundingArea {
public:
    BoundingCircle(const vemo::core::Vector2f& center, float radius);

    vemo::core::Vector2f getCenter() const { return vemo::core::Vector2f(cx_, cy_); }
    float getRadius() const { return r_; }
    float getRadiusSquared() const { return r2_; }

    const AABB2D& getBoundingBox() const override { return box_; }
    bool contains(const vemo::core::Vector2f& point) const override;
    bool intersects(const AABB2D& box) const override;
    bool intersects(const OBB2D& box) const;

private:
    float cx_;
    float cy_;
    float r_;
    float r2_;
    AABB2D box_;
};

} // namespace vemo::algorithm::GridCellHelper
