// The tiles in which the status thread fetches a whole known map area: squares
// of the block size from the area's lower corner, cut at the far edges. Pure.
#pragma once

#include "core/rectangle.h"

#include <cstddef>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {

// Blocks are at least 16 m. Edges cut to nothing give no tile; an area that is
// not finite, or would need more than maxMapSyncTiles, gives none.
std::vector<core::RectangleF> mapSyncTiles(const core::RectangleF& area, float blockSize);

constexpr std::size_t maxMapSyncTiles = 4096;

} // namespace vemo::robot_platforms::kairon::ctrl
