// Turns the values a robot sends (maps, lines, docks) into composite map
// layers, copying and reshaping only. Used by the robot map getter on its
// caller's thread.
#pragma once

#include "core/line.h"
#include "core/pose_entry.h"
#include "features/location_provider/map.h"
#include "robot_platforms/objects/grid_map_layer.h"
#include "robot_platforms/objects/image_features_map_layer.h"
#include "robot_platforms/objects/line_map_layer.h"
#include "robot_platforms/objects/points_map_layer.h"
#include "robot_platforms/objects/pose_map_layer.h"
#include "robot_platforms/objects/rectangle_area_map_layer.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace vemo::robot_platforms::objects::detail {

// A new layer with its type and usage words (and their metadata) set.
template <typename Layer>
boost::shared_ptr<Layer> newRobotLayer(const char* type, const char* usage)
{
    auto layer = boost::make_shared<Layer>();
    layer->setType(type);
    layer->setUsage(usage);
    return layer;
}

// Origin, dimension, resolution and cells of a non-empty map of any type.
void fillGrid(GridMapLayer& layer, const features::location_provider::Map& map);
// Named by the id read as unsigned: -1 gives "4294967295"; a later equal id wins.
void fillLines(LineMapLayer& layer, const std::vector<core::Line>& lines);
// One dock becomes "home_dock" (pose only); several are copied under their own
// names, one named "home_dock" under a fresh UUID, the first of equal names kept.
// False when there is no dock.
bool fillDocks(PoseMapLayer& layer, const std::vector<core::PoseEntry>& docks);
void setHomeDock(PoseMapLayer& layer, const core::Pose& pose);
// False unless the map is of the layer's kind (an empty handle is of none).
bool fillPoints(PointsMapLayer& layer, const features::location_provider::Map& map);
bool fillImageFeatures(ImageFeaturesMapLayer& layer, const features::location_provider::Map& map);
bool fillRectangleAreas(RectangleAreaMapLayer& layer, const features::location_provider::Map& map);

} // namespace vemo::robot_platforms::objects::detail
