// Rectangle areas of the robot with a timestamp and a text id; no grid of its
// own (the grid fields stay zero). Guarded by the map's owner.
#pragma once

#include "features/artifact_provider/rectangle_area.h"
#include "features/location_provider/detail/plain_grid_map_impl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::features::location_provider::detail {

class RectangleAreaMapImpl : public PlainGridMapImpl {
public:
    explicit RectangleAreaMapImpl(uint64_t timestamp) { grid_.timestamp = timestamp; }

    // Empties the areas and the data; timestamp and id stay.
    void clear() override;
    MapType getMapType() override { return MapType::RectangleArea; }

    std::vector<artifact_provider::RectangleArea>& areas() { return areas_; }
    std::string& id() { return id_; }

private:
    std::vector<artifact_provider::RectangleArea> areas_;
    std::string id_;
};

} // namespace vemo::features::location_provider::detail
