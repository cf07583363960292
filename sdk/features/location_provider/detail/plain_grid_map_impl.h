// Base of the map implementations whose grid fields are plain stored values
// (bitmap, image features, rectangle areas); the points map computes its grid
// instead. Guarded by the map's owner.
#pragma once

#include "features/location_provider/detail/grid_fields.h"
#include "features/location_provider/detail/map_impl.h"

#include <cstdint>
#include <vector>

namespace vemo::features::location_provider::detail {

class PlainGridMapImpl : public MapImpl {
public:
    core::RectangleF& getMapArea() override { return grid_.area; }
    core::Vector2f& getMapPosition() override { return grid_.position; }
    Eigen::Vector2i& getMapDimension() override { return grid_.dimension; }
    core::Vector2f& getMapResolution() override { return grid_.resolution; }
    uint64_t getMapTimestamp() override { return grid_.timestamp; }
    std::vector<uint8_t>& getMapData() override { return grid_.data; }

    void setTimestamp(uint64_t timestamp) { grid_.timestamp = timestamp; }

protected:
    GridFields grid_;
};

} // namespace vemo::features::location_provider::detail
