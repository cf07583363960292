/*
 * Drops the areas and the stored bytes, leaving the other grid fields alone.
 */
#include "features/location_provider/detail/rectangle_area_map_impl.h"

namespace vemo::features::location_provider::detail {

void RectangleAreaMapImpl::clear()
{
    areas_.clear();
    grid_.data.clear();
}

} // namespace vemo::features::location_provider::detail
