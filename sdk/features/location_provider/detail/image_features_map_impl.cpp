/*
 * Drops the observations and the stored bytes, leaving the other grid fields alone.
 */
#include "features/location_provider/detail/image_features_map_impl.h"

namespace vemo::features::location_provider::detail {

void ImageFeaturesMapImpl::clear()
{
    entries_.clear();
    grid_.data.clear();
}

} // namespace vemo::features::location_provider::detail
