// Capsule: two end circles joined by an oriented box. The location provider
// builds one around every virtual line and asks which cell centres it covers.
// Plain value, any thread.
#pragma once

#include "algorithm/grid_cell_helper/bounding_circle.h"
#include "algorithm/grid_cell_helper/obb_2d.h"

namespace vemo::algorithm::GridCellHelper {

class OrientedCircleEndsBoundingArea : public I2DBoundingArea {
public:
    OrientedCircleEndsBoundingArea(const vemo::core::Vector2f& start, const vemo::core::Vector2f& end,
                                   float radius);

    const BoundingCircle& getStartCircle() const { return startCircle_; }
    const BoundingCircle& getEndCircle() const { return endCircle_; }
    const OBB2D& getOrientedBox() const { return box_; }

    const AABB2D& getBoundingBox() const override { return bounds_; }
    bool contains(const vemo::core::Vector2f& point) const override;
    bool intersects(const AABB2D& box) const override;

private:
    BoundingCircle startCircle_;
    BoundingCircle endCircle_;
    OBB2D box_;
    AABB2D bounds_;
};

} // namespace vemo::algorithm::GridCellHelper
