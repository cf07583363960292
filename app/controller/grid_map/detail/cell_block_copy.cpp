/*
 * Moves rectangular blocks of cells between row-major grids, and from a grid into a byte vector,
 * when the block may hang over a grid's edges. Copying trims the block to what both grids hold and
 * leaves other target cells untouched. Appending keeps the full block size and writes zeros for
 * cells outside the grid.
 */
#include "controller/grid_map/detail/cell_block_copy.h"

#include <algorithm>
#include <cstring>

namespace vemo::kairon::pilot_deck::detail {
namespace {

// Moves both starts forward past negative positions, shortening the count.
void skipNegative(int64_t& from, int64_t& to, int64_t& count)
{
    // One skip serves both sides, so cells stay paired: from -2, to 1, count 5 becomes 0, 3, 3.
    const int64_t skip = std::max<int64_t>({0, -from, -to});
    from += skip;
    to += skip;
    count -= skip;
}

} // namespace

void copyCellBlock(const CellGridView<const int8_t>& from, int64_t fromColumn, int64_t fromRow,
                   const CellGridView<int8_t>& to, int64_t toColumn, int64_t toRow, int64_t columns, int64_t rows)
{
    skipNegative(fromColumn, toColumn, columns);
    skipNegative(fromRow, toRow, rows);
    columns = std::min({columns, from.stride - fromColumn, to.stride - toColumn});
    rows = std::min({rows, from.rows - fromRow, to.rows - toRow});
    // Must precede the at() calls, as a block trimmed to nothing can start outside a grid.
    if (columns <= 0 || rows <= 0) return;
    const int8_t* source = &from.at(fromColumn, fromRow);
    int8_t* target = &to.at(toColumn, toRow);
    // Full width in both grids forces both start columns to 0, so the rows are contiguous.
    if (columns == from.stride && columns == to.stride) {
        std::memcpy(target, source, static_cast<size_t>(columns * rows));
        return;
    }
    for (int64_t k = 0; k < rows; ++k) {
        std::memcpy(target, source, static_cast<size_t>(columns));
        source += from.stride;
        target += to.stride;
    }
}

void appendCellBlock(const CellGridView<const int8_t>& from, int64_t column, int64_t row, int64_t columns,
                     int64_t rows, std::vector<uint8_t>& out)
{
    if (columns <= 0 || rows <= 0) return;
    out.reserve(out.size() + static_cast<size_t>(columns * rows));
    const int64_t begin = std::clamp<int64_t>(column, 0, from.stride);
    const int64_t end = std::clamp<int64_t>(column + columns, begin, from.stride);
    // The cap at columns handles a block wholly left of the grid: column -7, columns 5 gives
    // before 5, inside 0, after 0.
    const auto before = static_cast<size_t>(std::clamp<int64_t>(begin - column, 0, columns));
    const auto inside = static_cast<size_t>(end - begin);
    const size_t after = static_cast<size_t>(columns) - before - inside;
    for (int64_t k = 0; k < rows; ++k) {
        if (row + k < 0 || row + k >= from.rows) {
            out.insert(out.end(), static_cast<size_t>(columns), 0);
            continue;
        }
        const auto* first = reinterpret_cast<const uint8_t*>(from.cells + (row + k) * from.stride + begin);
        out.insert(out.end(), before, 0);
        out.insert(out.end(), first, first + inside);
        out.insert(out.end(), after, 0);
    }
}

} // namespace vemo::kairon::pilot_deck::detail
