// Oriented box built from a centre line and a half width; the map editor
// hit-tests rectangle areas with it. Corners and world box are cached. Plain value.
#pragma once

#include "algorithm/grid_cell_helper/aabb_2d.h"
#include "algorithm/grid_cell_helper/transform_2d.h"

#include <array>
#include <vector>

namespace vemo::algorithm::GridCellHelper {

class BoundingCircle;

class OBB2D : public I2DBoundingArea {
public:
    OBB2D();
    OBB2D(const vemo::core::Vector2f& start, const vemo::core::Vector2f& end, float halfWidth);
    OBB2D(const OBB2D&) = default;
    OBB2D& operator=(const OBB2D&) = default;

    // Local x runs along the segment, from start (-length/2) to end (+length/2).
    void set(const vemo::core::Vector2f& start, const vemo::core::Vector2f& end, float halfWidth);

    const Transform2D& getTransform() const { return transform_; }
    const AABB2D& getLocalBox() const { return localBox_; }
    const AABB2D& getBoundingBox() const override { return worldBox_; }
    void getCorners(std::vector<vemo::core::Vector2f>& out) const;
    const std::array<vemo::core::Vector2f, 4>& corners() const { return corners_; }
    vemo::core::Vector2f getCenter() const;

    bool contains(const vemo::core::Vector2f& point) const override;
    bool intersects(const AABB2D& box) const override;
    virtual bool intersects(const OBB2D& other) const;

    bool isInside(const OBB2D& other) const;
    bool contains(const BoundingCircle& circle) const;

private:
    // Other's corners, in this frame, overlap this local box on both axes.
    bool cornersOverlapLocal(const OBB2D& other) const;

    Transform2D transform_;
    AABB2D localBox_;
    std::array<vemo::core::Vector2f, 4> corners_;
    AABB2D worldBox_;
};

} // namespace vemo::algorithm::GridCellHelper
