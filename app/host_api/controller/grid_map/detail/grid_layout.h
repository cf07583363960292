// The shape of a grid store's buffer: where cell (0, 0) lies, the cell size,
// cells per row (a multiple of 16) and rows. Plain value.
#pragma once

#include "core/rectangle.h"
#include "core/vector2f.h"

#include <cstdint>

namespace vemo::kairon::pilot_deck::detail {

struct GridLayout {
    core::Vector2f origin = core::Vector2f::Zero();     // metres
    core::Vector2f resolution = core::Vector2f::Zero(); // metres per cell
    int32_t stride = 0;
    int32_t rows = 0;

    int64_t cellCount() const { return static_cast<int64_t>(stride) * rows; }
    core::RectangleF area() const
    {
        return core::RectangleF(origin.x(), origin.y(), static_cast<float>(stride) * resolution.x(),
                                static_cast<float>(rows) * resolution.y());
    }
};

} // namespace vemo::kairon::pilot_deck::detail
