// A grid of one-byte cells with its origin, resolution and timestamp; the
// meaning of a cell value belongs to whoever produced the map. Created by
// BitmapMap and the map readers; guarded by the map's owner.
#pragma once

#include "features/location_provider/detail/plain_grid_map_impl.h"

namespace vemo::features::location_provider::detail {

class BitmapMapImpl : public PlainGridMapImpl {
public:
    // Empties the grid; the position, the resolution and the area's corner stay.
    void clear() override;
    MapType getMapType() override { return MapType::Bitmap; }
};

} // namespace vemo::features::location_provider::detail
