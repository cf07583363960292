/*
 * Empties the poses first, then the base's metadata and words.
 */
#include "robot_platforms/objects/pose_map_layer.h"

namespace vemo::robot_platforms::objects {

void PoseMapLayer::clear()
{
    poses_.clear();
    MapLayer::clear();
}

} // namespace vemo::robot_platforms::objects
