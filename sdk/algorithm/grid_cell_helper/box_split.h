// Cuts an oriented box into rows × columns pieces, starting at its
// (maxX, maxY) local corner. Public SDK operations; stateless, any thread.
#pragma once

#include "algorithm/grid_cell_helper/obb_2d.h"
#include "core/oriented_rect.h"

#include <vector>

namespace vemo::algorithm::GridCellHelper {

void splitToBoxes(const OBB2D& box, int rows, int columns, std::vector<OBB2D>& pieces);
void splitToRects(const OBB2D& box, int rows, int columns, std::vector<vemo::core::OrientedRect>& pieces);

} // namespace vemo::algorithm::GridCellHelper
