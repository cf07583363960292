// A row-major cell buffer seen with its place in the world: the grid store's
// buffer or a map piece. Borrowed pointer, no ownership; the owner's thread.
#pragma once

#include "core/vector2f.h"

#include <cstdint>

namespace vemo::kairon::pilot_deck::detail {

template <typename Cell>
struct CellGridView {
    Cell* cells = nullptr;
    int64_t stride = 0; // cells per row
    int64_t rows = 0;
    core::Vector2f origin = core::Vector2f::Zero();     // metres, corner of cell (0, 0)
    core::Vector2f resolution = core::Vector2f::Zero(); // metres per cell

    bool holds(int64_t column, int64_t row) const
    {
        return 0 <= column && column < stride && 0 <= row && row < rows;
    }
    Cell& at(int64_t column, int64_t row) const { return cells[row * stride + column]; }
};

} // namespace vemo::kairon::pilot_deck::detail
