/*
 * Empties the polygon areas first, then the base's metadata and words.
 */
#include "robot_platforms/objects/polygon_area_map_layer.h"

namespace vemo::robot_platforms::objects {

void PolygonAreaMapLayer::clear()
{
    areas_.clear();
    MapLayer::clear();
}

} // namespace vemo::robot_platforms::objects
