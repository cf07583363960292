// The cells of a map grid whose centre lies within a distance of at least one
// of a list of segments (the union of their capsules). Used by the operational
// map filter; pure, any thread.
#pragma once

#include "algorithm/grid_cell_helper/cell_grid.h"
#include "algorithm/grid_cell_helper/cell_run.h"
#include "core/line.h"

#include <vector>

namespace vemo::features::location_provider::detail {

// Runs sorted by row, then column; none overlap or touch. A segment with a
// non-finite end covers nothing, and so does a negative or NaN radius.
std::vector<algorithm::GridCellHelper::CellRun> coveredRuns(const std::vector<core::Line>& lines, float radius,
                                                            const algorithm::GridCellHelper::CellGrid& grid);

} // namespace vemo::features::location_provider::detail
