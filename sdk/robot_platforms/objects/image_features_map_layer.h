// Camera observations of an image-feature map (dbow or marker) with the
// feature type they belong to. Filled by the map file reader and the getter;
// one thread at a time.
#pragma once

#include "features/location_provider/image_feature_entry.h"
#include "robot_platforms/objects/map_layer.h"

#include <cstdint>
#include <vector>

namespace vemo::robot_platforms::objects {

class ImageFeaturesMapLayer : public MapLayer {
public:
    // Feature type 0, with its "feature_type" key.
    ImageFeaturesMapLayer();
    // Keeps the feature type.
    void clear() override;

    uint32_t getFeatureType() const { return featureType_; }
    // Writes "feature_type", then the member.
    void setFeatureType(uint32_t featureType);

    std::vector<features::location_provider::ImageFeatureEntry>& featureObservations() { return observations_; }
    const std::vector<features::location_provider::ImageFeatureEntry>& featureObservations() const
    {
        return observations_;
    }

private:
    uint32_t featureType_ = 0;
    std::vector<features::location_provider::ImageFeatureEntry> observations_;
};

// 1 => 50 (dbow), 2 => 70 (marker); any other type returns false, mapKind untouched.
bool imageFeatureTypeToMapKind(uint32_t featureType, int& mapKind);

} // namespace vemo::robot_platforms::objects
