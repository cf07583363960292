/*
 * Moves rectangular blocks of cells between row-major buffers that may overlap only partly. The
 * copy and the fill first reduce the request through clipBlock to cells present on both sides,
 * then move rows with memcpy, so the two buffers must not share memory. The append keeps the
 * requested size instead and pads with zeros. The views' origin and resolution are not read and
 * may stay unset.
 */
#include "host_api/controller/grid_map/detail/cell_block_copy.h"

#include <algorithm>
#include <cstring>

namespace vemo::kairon::pilot_deck::detail {
namespace {

// Moves both starts forward past negative positions, shortening the count.
void skipNegative(int64_t& from, int64_t& to, int64_t& count)
{
    // Both starts move by the same amount, so each cell keeps its partner: from -2, to 3, count 10
    // becomes from 0, to 5, count 8.
    const int64_t skip = std::max<int64_t>({0, -from, -to});
    from += skip;
    to += skip;
    count -= skip;
}

// A block's place in both buffers once clipped to them; no cells when columns or rows is 0 or less.
struct ClippedBlock {
    int64_t fromColumn;
    int64_t fromRow;
    int64_t toColumn;
    int64_t toRow;
    int64_t columns;
    int64_t rows;

    bool empty() const { return columns <= 0 || rows <= 0; }
};

ClippedBlock clipBlock(const CellGridView<const int8_t>& from, const CellGridView<int8_t>& to, ClippedBlock block)
{
    skipNegative(block.fromColumn, block.toColumn, block.columns);
    skipNegative(block.fromRow, block.toRow, block.rows);
    // A start beyond the far edge makes the count negative here, which empty() reports as no
    // cells.
    block.columns = std::min({block.columns, from.stride - block.fromColumn, to.stride - block.toColumn});
    block.rows = std::min({block.rows, from.rows - block.fromRow, to.rows - block.toRow});
    return block;
}

void zeroCells(int8_t* first, int64_t count)
{
    if (count > 0) std::memset(first, 0, static_cast<size_t>(count));
}

} // namespace

void copyCellBlock(const CellGridView<const int8_t>& from, int64_t fromColumn, int64_t fromRow,
                   const CellGridView<int8_t>& to, int64_t toColumn, int64_t toRow, int64_t columns, int64_t rows)
{
    const ClippedBlock block = clipBlock(from, to, {fromColumn, fromRow, toColumn, toRow, columns, rows});
    // Must come before at(), because an empty block can still have starts outside the buffers.
    if (block.empty()) return;
    const int8_t* source = &from.at(block.fromColumn, block.fromRow);
    int8_t* target = &to.at(block.toColumn, block.toRow);
    // Rows that fill the stride on both sides lie back to back in memory, so a single memcpy
    // covers the block.
    if (block.columns == from.stride && block.columns == to.stride) {
        std::memcpy(target, source, static_cast<size_t>(block.columns * block.rows));
        return;
    }
    for (int64_t k = 0; k < block.rows; ++k) {
        std::memcpy(target, source, static_cast<size_t>(block.columns));
        source += from.stride;
        target += to.stride;
    }
}

void fillCellBuffer(const CellGridView<const int8_t>& from, const CellGridView<int8_t>& to, int64_t toColumn,
                    int64_t toRow)
{
    if (to.stride <= 0 || to.rows <= 0) return;
    ClippedBlock block = clipBlock(from, to, {0, 0, toColumn, toRow, from.stride, from.rows});
    // With no overlap, a block of no rows placed at to.rows makes the first zeroCells clear the
    // whole buffer and leaves the later steps nothing to do.
    if (block.empty()) block = {0, 0, 0, to.rows, 0, 0};
    zeroCells(to.cells, block.toRow * to.stride);
    const int64_t after = to.stride - block.toColumn - block.columns;
    for (int64_t k = 0; k < block.rows; ++k) {
        int8_t* line = &to.at(0, block.toRow + k);
        zeroCells(line, block.toColumn);
        std::memcpy(line + block.toColumn, &from.at(block.fromColumn, block.fromRow + k),
                    static_cast<size_t>(block.columns));
        zeroCells(line + block.toColumn + block.columns, after);
    }
    const int64_t end = block.toRow + block.rows;
    zeroCells(&to.at(0, end), (to.rows - end) * to.stride);
}

void appendCellBlock(const CellGridView<const int8_t>& from, int64_t column, int64_t row, int64_t columns,
                     int64_t rows, std::vector<uint8_t>& out)
{
    if (columns <= 0 || rows <= 0) return;
    out.reserve(out.size() + static_cast<size_t>(columns * rows));
    // For a stride of 10, column -2 with 5 columns gives begin 0, end 3, so 2 zeros and 3 cells;
    // column 8 gives 2 cells and 3 zeros. The three parts add up to columns in every row.
    const int64_t begin = std::clamp<int64_t>(column, 0, from.stride);
    const int64_t end = std::clamp<int64_t>(column + columns, begin, from.stride);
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
