// Which cells of a map grid a shape or a segment covers, row by row as runs.
// Public SDK operations; stateless, any thread with its own output vector.
#pragma once

#include "algorithm/grid_cell_helper/aabb_2d.h"
#include "algorithm/grid_cell_helper/cell_grid.h"
#include "algorithm/grid_cell_helper/cell_range.h"
#include "algorithm/grid_cell_helper/cell_run.h"

#include <Eigen/Core>

#include <vector>

namespace vemo::algorithm::GridCellHelper {

// Not clamped: points off the grid give indices off the grid (saturated to int).
Eigen::Vector2i getCellIndex(const CellGrid& grid, const vemo::core::Vector2f& point);
vemo::core::Vector2f getCellCenter(const CellGrid& grid, int32_t column, int32_t row);

// Clamped to the grid; a max exactly on a cell boundary includes the cell beyond.
CellRange getCellRange(const CellGrid& grid, const AABB2D& box);

// Every run of cells whose box the shape intersects, rows ascending.
void getIntersectedCells(const I2DBoundingArea& shape, const CellGrid& grid, std::vector<CellRun>& runs);
// Every run of cells whose centre the shape contains, rows ascending.
void getCenterCoveredCells(const I2DBoundingArea& shape, const CellGrid& grid, std::vector<CellRun>& runs);

// Cells the segment crosses; not clamped, so columns and rows may lie off the
// grid. Throws std::invalid_argument for a non-finite end point.
void getLineCells(const vemo::core::Vector2f& start, const vemo::core::Vector2f& end, const CellGrid& grid,
                  std::vector<CellRun>& runs);

// Cuts runs to the grid and drops those left empty; use before indexing cells.
void clipRuns(const CellGrid& grid, std::vector<CellRun>& runs);

} // namespace vemo::algorithm::GridCellHelper
