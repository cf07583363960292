// Camera observations with their feature bytes, a feature-type word and a
// timestamp; no grid of its own (the grid fields stay zero). Guarded by the
// map's owner.
#pragma once

#include "features/location_provider/detail/plain_grid_map_impl.h"
#include "features/location_provider/image_feature_entry.h"

#include <cstdint>
#include <vector>

namespace vemo::features::location_provider::detail {

class ImageFeaturesMapImpl : public PlainGridMapImpl {
public:
    // Empties the entries and the data; timestamp and feature type stay.
    void clear() override;
    MapType getMapType() override { return MapType::ImageFeatures; }

    uint32_t featureType() const { return featureType_; }
    void setFeatureType(uint32_t type) { featureType_ = type; }
    std::vector<ImageFeatureEntry>& entries() { return entries_; }

private:
    std::vector<ImageFeatureEntry> entries_;
    uint32_t featureType_ = 0;
};

} // namespace vemo::features::location_provider::detail
