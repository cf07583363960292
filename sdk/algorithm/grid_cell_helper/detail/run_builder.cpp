/*
 * Merges neighbouring covered columns of a row into half-open runs and appends each one when a gap
 * or the end of the row closes it.
 */
#include "algorithm/grid_cell_helper/detail/run_builder.h"

namespace vemo::algorithm::GridCellHelper::detail {

void RunBuilder::startRow(int32_t row) {
    row_ = row;
    // Drops an open run without storing it, so endRow must come first.
    open_ = false;
}

void RunBuilder::add(int32_t column, bool covered) {
    if (covered) {
        addCovered(column, column);
    } else {
        endRow();
    }
}

void RunBuilder::addCovered(int32_t first, int32_t last) {
    // Column 3 followed by the stretch 4 to 7 extends [3, 4) to [3, 8); a stretch starting
    // elsewhere begins a new run.
    if (open_ && end_ == first) {
        end_ = last + 1;
        return;
    }
    endRow();
    open_ = true;
    begin_ = first;
    end_ = last + 1;
}

void RunBuilder::endRow() {
    if (open_) runs_.push_back(CellRun{row_, begin_, end_});
    open_ = false;
}

} // namespace vemo::algorithm::GridCellHelper::detail
