// One row's stretch of cells, [beginColumn, endColumn). Plain value.
#pragma once

#include <cstdint>

namespace vemo::algorithm::GridCellHelper {

struct CellRun {
    int32_t row;
    int32_t beginColumn;
    int32_t endColumn;

    bool operator==(const CellRun& other) const {
        return row == other.row && beginColumn == other.beginColumn && endColumn == other.endColumn;
    }
};

} // namespace vemo::algorithm::GridCellHelper
