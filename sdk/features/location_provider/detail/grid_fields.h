// The grid fields that every map implementation carries; the map types without
// a grid of their own keep them at zero. Plain value, guarded by the map's owner.
#pragma once

#include "core/rectangle.h"
#include "core/vector2f.h"

#include <Eigen/Core>

#include <cstdint>
#include <vector>

namespace vemo::features::location_provider::detail {

struct GridFields {
    core::Vector2f position = core::Vector2f::Zero();
    Eigen::Vector2i dimension = Eigen::Vector2i::Zero();
    core::Vector2f resolution = core::Vector2f::Zero();
    core::RectangleF area;
    uint64_t timestamp = 0;
    std::vector<uint8_t> data;
};

} // namespace vemo::features::location_provider::detail
