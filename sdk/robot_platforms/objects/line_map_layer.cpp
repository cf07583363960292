/*
 * Empties the lines first, then the base's metadata and words.
 */
#include "robot_platforms/objects/line_map_layer.h"

namespace vemo::robot_platforms::objects {

void LineMapLayer::clear()
{
    lines_.clear();
    MapLayer::clear();
}

} // namespace vemo::robot_platforms::objects
