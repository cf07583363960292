// The cells of a map a brush may write, and the disk brush on them. Shared by
// the public brushes and the capsule painters. The caller's thread.
#pragma once

#include "core/vector2f.h"
#include "features/location_provider/map.h"

#include <cstdint>
#include <cstring>

namespace vemo::kairon::pilot_deck::detail {

// The cells of a map a brush may write, or none.
struct Canvas {
    uint8_t* cells = nullptr;
    int64_t columns = 0;
    int64_t rows = 0;
    // The map's lower left corner, in metres.
    float cornerX = 0;
    float cornerY = 0;
    float resolution = 0;

    explicit operator bool() const { return cells != nullptr; }

    // Columns first to last of the row, cut to the map.
    void fill(int64_t row, int64_t first, int64_t last, int8_t value) const
    {
        if (row < 0 || row >= rows) return;
        if (first < 0) first = 0;
        if (last > columns - 1) last = columns - 1;
        if (first > last) return;
        std::memset(cells + row * columns + first, static_cast<uint8_t>(value), static_cast<size_t>(last - first + 1));
    }
};

// None for a map without cells, with fewer cells than its size or with a
// resolution or corner that is not a finite number.
Canvas canvasOf(const features::location_provider::Map& map);

// A radius below half a cell paints the centre's cell.
void paintDiskOn(const Canvas& canvas, const core::Vector2f& centre, float radius, int8_t value);

} // namespace vemo::kairon::pilot_deck::detail
