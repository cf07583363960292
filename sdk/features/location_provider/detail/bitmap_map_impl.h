// A grid of one-byte cells with its origin, resolution and timestamp; the
// meaning of a cell value belongs to whoever produced the map. Created by
// BitmapMap and the map readers; guarded by the map's owner.
#pragma once

#include "features/location_provider/detail/grid_fields.h"
#include "features/location_provider/detail/map_impl.h"

namespace vemo::features::location_provider::detail {

class BitmapMapImpl : public MapImpl {
public:
    core::RectangleF& getMapArea() override { return grid_.area; }
    core::Vector2f& getMapPosition() override { return grid_.position; }
    Eigen::Vector2i& getMapDimension() override { return grid_.dimension; }
    core::Vector2f& getMapResolution() override { return grid_.resolution; }
    uint64_t getMapTimestamp() override { return grid_.timestamp; }
    std::vector<uint8_t>& getMapData() override { return grid_.data; }
    // Empties the grid; the position, the resolution and the area's corner stay.
    void clear() override;
    MapType getMapType() override { return MapType::Bitmap; }

    void setTimestamp(uint64_t timestamp) { grid_.timestamp = timestamp; }

private:
    GridFields grid_;
};

} // namespace vemo::features::location_provider::detail
