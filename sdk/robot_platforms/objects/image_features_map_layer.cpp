/*
 * Keeps the feature type as a number and as metadata text, and translates it to a map kind. The
 * constructor's type 0 has no map kind, so a layer needs type 1 or 2 before
 * imageFeatureTypeToMapKind() succeeds for it.
 */
#include "robot_platforms/objects/image_features_map_layer.h"

#include "robot_platforms/objects/detail/number_text.h"

namespace vemo::robot_platforms::objects {

ImageFeaturesMapLayer::ImageFeaturesMapLayer()
{
    setFeatureType(0);
}

void ImageFeaturesMapLayer::clear()
{
    observations_.clear();
    MapLayer::clear();
}

void ImageFeaturesMapLayer::setFeatureType(uint32_t featureType)
{
    metadata()["feature_type"] = detail::numberText(featureType);
    featureType_ = featureType;
}

bool imageFeatureTypeToMapKind(uint32_t featureType, int& mapKind)
{
    if (featureType == 1) {
        mapKind = 50;
        return true;
    }
    if (featureType == 2) {
        mapKind = 70;
        return true;
    }
    return false;
}

} // namespace vemo::robot_platforms::objects
