// Carries a grid store's content into a grid of another resolution: each new
// cell gets the average of the old cells under it. Called by MapManager's grow
// on its owner's thread.
#pragma once

#include "host_api/controller/grid_map/detail/cell_grid_view.h"
#include "core/rectangle.h"

#include <cstdint>

namespace vemo::kairon::pilot_deck::detail {

// Walks the whole area (far edges included) in steps of the new resolution and
// writes the new cell at each step; writes that fall outside `to` are dropped.
// The average sums the signed old cells that lie inside `from` and truncates
// toward zero; with none the cell becomes 0.
void resampleCells(const CellGridView<const int8_t>& from, const core::RectangleF& whole,
                   const CellGridView<int8_t>& to);

} // namespace vemo::kairon::pilot_deck::detail
