/*
 * Brings a bitmap map back to zero cells, with dimension, area size and bytes reset together.
 */
#include "features/location_provider/detail/bitmap_map_impl.h"

namespace vemo::features::location_provider::detail {

void BitmapMapImpl::clear()
{
    grid_.dimension = Eigen::Vector2i::Zero();
    grid_.area.width = 0;
    grid_.area.height = 0;
    grid_.timestamp = 0;
    grid_.data.clear();
}

} // namespace vemo::features::location_provider::detail
