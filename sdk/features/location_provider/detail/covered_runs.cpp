/*
 * Turns a list of segments into the grid cells near them. Each segment becomes a capsule of the
 * given radius, whose cells are collected as row runs, and merge() then joins the runs of all
 * capsules, so a cell covered by several segments appears once.
 */
#include "features/location_provider/detail/covered_runs.h"

#include "algorithm/grid_cell_helper/grid_cells.h"
#include "algorithm/grid_cell_helper/oriented_circle_ends_bounding_area.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace vemo::features::location_provider::detail {

using algorithm::GridCellHelper::CellGrid;
using algorithm::GridCellHelper::CellRun;

namespace {

bool finite(const core::Line& line)
{
    return std::isfinite(line.startX) && std::isfinite(line.startY) && std::isfinite(line.endX) &&
           std::isfinite(line.endY);
}

// Joins runs of one row that overlap or touch.
void merge(std::vector<CellRun>& runs)
{
    // The pass below compares a run only with the last one kept, so runs that can join must be
    // neighbours, ordered by first column.
    std::sort(runs.begin(), runs.end(), [](const CellRun& a, const CellRun& b) {
        return std::tie(a.row, a.beginColumn) < std::tie(b.row, b.beginColumn);
    });
    std::size_t kept = 0;
    for (const CellRun& run : runs) {
        if (kept > 0 && runs[kept - 1].row == run.row && run.beginColumn <= runs[kept - 1].endColumn) {
            // Columns 2 to 5 and 5 to 8 become 2 to 8; the maximum matters when a run lies inside
            // the kept one, as 3 to 4 in 2 to 8.
            runs[kept - 1].endColumn = std::max(runs[kept - 1].endColumn, run.endColumn);
        } else {
            // kept never passes the run being read, so compacting in place overwrites no unread
            // run.
            runs[kept++] = run;
        }
    }
    runs.resize(kept);
}

} // namespace

std::vector<CellRun> coveredRuns(const std::vector<core::Line>& lines, float radius, const CellGrid& grid)
{
    std::vector<CellRun> all;
    std::vector<CellRun> runs;
    for (const core::Line& line : lines) {
        if (!finite(line))
            continue;
        const algorithm::GridCellHelper::OrientedCircleEndsBoundingArea capsule(
            core::Vector2f(line.startX, line.startY), core::Vector2f(line.endX, line.endY), radius);
        algorithm::GridCellHelper::getCenterCoveredCells(capsule, grid, runs);
        all.insert(all.end(), runs.begin(), runs.end());
    }
    merge(all);
    return all;
}

} // namespace vemo::features::location_provider::detail
