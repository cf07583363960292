// The frame of an oriented box: moves points between the box frame and the
// map. Used by the bounding shapes and by the map editor's hit tests. Plain value.
#pragma once

#include "core/vector2f.h"

#include <array>
#include <cstddef>

namespace vemo::algorithm::GridCellHelper {

class AABB2D;

struct Transform2D {
    float x = 0;
    float y = 0;
    float cosAngle = 1;
    float sinAngle = 0;
    float angle = 0;

    void set(const vemo::core::Vector2f& position, float angle_);

    vemo::core::Vector2f toWorld(const vemo::core::Vector2f& local) const;
    vemo::core::Vector2f toLocal(const vemo::core::Vector2f& world) const;
    void toWorld(std::array<vemo::core::Vector2f, 4>& quad) const;
    void toLocal(std::array<vemo::core::Vector2f, 4>& quad) const;
    void toWorld(const vemo::core::Vector2f* from, vemo::core::Vector2f* to, std::size_t count) const;

    // The map box of the four corners of a local box.
    AABB2D boundingBoxOf(float minX, float minY, float maxX, float maxY) const;
};

} // namespace vemo::algorithm::GridCellHelper
