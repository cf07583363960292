// Camera observations with their feature bytes, a feature-type word and a
// timestamp; no grid of its own (the grid fields stay zero). Guarded by the
// map's owner.
#pragma once

#include "features/location_provider/detail/grid_fields.h"
#include "features/location_provider/detail/map_impl.h"
#include "features/location_provider/image_feature_entry.h"

#include <cstdint>
#include <vector>

namespace vemo::features::location_provider::detail {

class ImageFeaturesMapImpl : public MapImpl {
public:
    core::RectangleF& getMapArea() override { return grid_.area; }
    core::Vector2f& getMapPosition() override { return grid_.position; }
    Eigen::Vector2i& getMapDimension() override { return grid_.dimension; }
    core::Vector2f& getMapResolution() override { return grid_.resolution; }
    uint64_t getMapTimestamp() override { return grid_.timestamp; }
    std::vector<uint8_t>& getMapData() override { return grid_.data; }
    // Empties the entries and the data; timestamp and feature type stay.
    void clear() override;
    MapType getMapType() override { return MapType::ImageFeatures; }

    void setTimestamp(uint64_t timestamp) { grid_.timestamp = timestamp; }
    uint32_t featureType() const { return featureType_; }
    void setFeatureType(uint32_t type) { featureType_ = type; }
    std::vector<ImageFeatureEntry>& entries() { return entries_; }

private:
    std::vector<ImageFeatureEntry> entries_;
    uint32_t featureType_ = 0;
    GridFields grid_;
};

} // namespace vemo::features::location_provider::detail
