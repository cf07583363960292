// The abstract 2-D shape that the grid walks test cells against: its bounding
// box, point containment and box intersection. Read-only, any thread.
#pragma once

#include "core/vector2f.h"

namespace vemo::algorithm::GridCellHelper {

class AABB2D;

class I2DBoundingArea {
public:
    virtual ~I2DBoundingArea() = default;
    virtual const AABB2D& getBoundingBox() const = 0;
    virtual bool contains(const vemo::core::Vector2f& point) const = 0;
    virtual bool intersects(const AABB2D& box) const = 0;

protected:
    I2DBoundingArea() = default;
    I2DBoundingArea(const I2DBoundingArea&) = default;
    I2DBoundingArea& operator=(const I2DBoundingArea&) = default;
};

} // namespace vemo::algorithm::GridCellHelper
