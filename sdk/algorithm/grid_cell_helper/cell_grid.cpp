/*
 * Checks a grid's description and derives its half cell and far edges once, so that later cell
 * arithmetic can divide by the resolution.
 */
#include "algorithm/grid_cell_helper/cell_grid.h"

#include <cmath>
#include <stdexcept>

namespace vemo::algorithm::GridCellHelper {

// With resolution 0.5, origin -1 and 4 columns, endX is 1. The fields are public, so changing one
// later leaves the derived ones stale.
CellGrid::CellGrid(float resolution_, float originX_, float originY_, int32_t cellsX_, int32_t cellsY_)
    : resolution(resolution_), originX(originX_), originY(originY_), cellsX(cellsX_), cellsY(cellsY_),
      halfResolution(resolution_ * 0.5f), endX(originX_ + static_cast<float>(cellsX_) * resolution_),
      endY(originY_ + static_cast<float>(cellsY_) * resolution_) {
    // The negated comparison also rejects NaN.
    if (!(resolution > 0) || !std::isfinite(resolution)) throw std::invalid_argument("resolution");
    if (!std::isfinite(originX) || !std::isfinite(originY)) throw std::invalid_argument("origin");
    // Zero cells are allowed; the far edge then equals the origin.
    if (cellsX < 0 || cellsY < 0) throw std::invalid_argument("cells");
}

} // namespace vemo::algorithm::GridCellHelper
