// The composite map of the map editor's edited data: home docks, the explore
// grid's known area, UWB points, walls, tracks, points of interest, image
// features and rectangle areas, each as its named layer. Plain function.
#pragma once

#include "controller/data_model/robot_map_data.h"

#include <boost/shared_ptr.hpp>

namespace vemo::robot_platforms::objects {
class CompositeMap;
}

namespace vemo::kairon::pilot_deck {

boost::shared_ptr<robot_platforms::objects::CompositeMap> buildEditorCompositeMap(const RobotMapData& data);

} // namespace vemo::kairon::pilot_deck
