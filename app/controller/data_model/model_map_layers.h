// The layers of a single-floor composite map that a client data model takes,
// picked by layer name, the last of each role found. Picking checks every
// layer before the model changes, so a refused file leaves it as it was.
// The caller's thread (the GUI thread).
#pragma once

#include "controller/data_model/robot_map_data.h"
#include "robot_platforms/objects/composite_map.h"
#include "robot_platforms/objects/grid_map_layer.h"
#include "robot_platforms/objects/image_features_map_layer.h"
#include "robot_platforms/objects/line_map_layer.h"
#include "robot_platforms/objects/points_map_layer.h"
#include "robot_platforms/objects/pose_map_layer.h"
#include "robot_platforms/objects/rectangle_area_map_layer.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

struct ModelMapLayers {
    boost::shared_ptr<robot_platforms::objects::GridMapLayer> explore;
    boost::shared_ptr<robot_platforms::objects::LineMapLayer> walls;
    boost::shared_ptr<robot_platforms::objects::LineMapLayer> tracks;
    boost::shared_ptr<robot_platforms::objects::PointsMapLayer> uwbPoints;
    boost::shared_ptr<robot_platforms::objects::PoseMapLayer> pois;
    boost::shared_ptr<robot_platforms::objects::PoseMapLayer> homeDocks;
    std::vector<boost::shared_ptr<robot_platforms::objects::ImageFeaturesMapLayer>> imageFeatures;
    boost::shared_ptr<robot_platforms::objects::RectangleAreaMapLayer> rectangleAreas;

    // False, with error, when a layer of a known role is not of its class or
    // the explore grid's cells do not fill it.
    bool pick(const robot_platforms::objects::CompositeMap& map, std::string& error);
    // Fills a freshly reset record: the docks, the explore grid, a zero robot
    // pose, the lines, points, points of interest, image features and areas.
    void fill(RobotMapData& data) const;
};

} // namespace vemo::kairon::pilot_deck
