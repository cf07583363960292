// Collects one row's covered columns, given left to right, into runs.
// Used by the cell walks; one per walk, on the caller's thread.
#pragma once

#include "algorithm/grid_cell_helper/cell_run.h"

#include <vector>

namespace vemo::algorithm::GridCellHelper::detail {

class RunBuilder {
public:
    explicit RunBuilder(std::vector<CellRun>& runs) : runs_(runs) {}

    void startRow(int32_t row);
    void add(int32_t column, bool covered);
    // Columns [first, last], all covered.
    void addCovered(int32_t first, int32_t last);
    void endRow();

private:
    std::vector<CellRun>& runs_;
    int32_t row_ = 0;
    bool open_ = false;
    int32_t begin_ = 0;
    int32_t end_ = 0;
};

} // namespace vemo::algorithm::GridCellHelper::detail
