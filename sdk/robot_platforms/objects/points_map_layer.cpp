/*
 * Empties the points first, then the base's metadata and words.
 */
#include "robot_platforms/objects/points_map_layer.h"

namespace vemo::robot_platforms::objects {

void PointsMapLayer::clear()
{
    points_.clear();
    MapLayer::clear();
}

} // namespace vemo::robot_platforms::objects
