// Block copies between cell buffers, clipped to both: a position slipped by
// float rounding loses the cells that fall outside instead of writing past a
// row or the buffer. Used by the grid store's merge, grow and cut-out.
#pragma once

#include "host_api/controller/grid_map/detail/cell_grid_view.h"

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck::detail {

// Copies columns × rows cells from (fromColumn, fromRow) to (toColumn, toRow).
void copyCellBlock(const CellGridView<const int8_t>& from, int64_t fromColumn, int64_t fromRow,
                   const CellGridView<int8_t>& to, int64_t toColumn, int64_t toRow, int64_t columns, int64_t rows);

// Sets every cell of a buffer whose cells are not yet set, in one pass: from's
// cells with its cell (0, 0) at (toColumn, toRow), 0 everywhere else.
void fillCellBuffer(const CellGridView<const int8_t>& from, const CellGridView<int8_t>& to, int64_t toColumn,
                    int64_t toRow);

// Appends exactly columns × rows cells, row after row, from (column, row)
// onward; cells outside the buffer read 0.
void appendCellBlock(const CellGridView<const int8_t>& from, int64_t column, int64_t row, int64_t columns,
                     int64_t rows, std::vector<uint8_t>& out);

} // namespace vemo::kairon::pilot_deck::detail
