// Rectangle areas of the robot with a timestamp and a text id; no grid of its
// own (the grid fields stay zero). Guarded by the map's owner.
#pragma once

#include "features/artifact_provider/rectangle_area.h"
#include "features/location_provider/detail/grid_fields.h"
#include "features/location_provider/detail/map_impl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::features::location_provider::detail {

class RectangleAreaMapImpl : public MapImpl {
public:
    explicit RectangleAreaMapImpl(uint64_t timestamp) { grid_.timestamp = timestamp; }

    core::RectangleF& getMapArea() override { return grid_.area; }
    core::Vector2f& getMapPosition() override { return grid_.position; }
    Eigen::Vector2i& getMapDimension() override { return grid_.dimension; }
    core::Vector2f& getMapResolution() override { return grid_.resolution; }
    uint64_t getMapTimestamp() override { return grid_.timestamp; }
    std::vector<uint8_t>& getMapData() override { return grid_.data; }
    // Empties the areas and the data; timestamp and id stay.
    void clear() override;
    MapType getMapType() override { return MapType::RectangleArea; }

    void setTimestamp(uint64_t timestamp) { grid_.timestamp = timestamp; }
    std::vector<artifact_provider::RectangleArea>& areas() { return areas_; }
    std::string& id() { return id_; }

private:
    std::vector<artifact_provider::RectangleArea> areas_;
    std::string id_;
    GridFields grid_;
};

} // namespace vemo::features::location_provider::detail
