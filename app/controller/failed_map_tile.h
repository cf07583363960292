// The placeholder shown where an explorer-map tile could not be fetched: the
// application's placeholder picture as grid cells, scaled to the whole block
// and cut to the tile. Status thread; the scaled pictures are cached per size
// behind a lock, so any thread may call.
#pragma once

#include "core/rectangle.h"
#include "features/location_provider/map.h"

namespace vemo::robot_platforms::kairon::ctrl {

// An empty map when nothing is painted: resolution outside 1 mm to 10 m, a
// block wider than maxFailedTileCells cells, or a tile of no cells.
features::location_provider::Map makeFailedMapTile(const core::RectangleF& tile, float blockSize,
                                                   float resolution);

constexpr int maxFailedTileCells = 4096;

} // namespace vemo::robot_platforms::kairon::ctrl
