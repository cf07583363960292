/*
 * Empties the raw body first, then the base's metadata and words.
 */
#include "robot_platforms/objects/unknown_map_layer.h"

namespace vemo::robot_platforms::objects {

void UnknownMapLayer::clear()
{
    body_.clear();
    MapLayer::clear();
}

} // namespace vemo::robot_platforms::objects
