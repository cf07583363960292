// The robot properties read out of its configuration documents: the robot's
// size, its footprint, the collision monitor's shapes and the feature
// switches. The documents come from the robot: every node is type-checked and
// nothing here throws. Any thread; the caller guards the documents.
#pragma once

#include "host_api/controller/data_model/i_robot_data.h"

#include <json/value.h>

#include <boost/optional.hpp>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

// base.robot_size of document; false when it is missing or no number.
bool readConfigRobotSize(const Json::Value& document, float& size);
// Twice the first point of motion_plan.robot_model.collision_model.shape.
boost::optional<IRobotData::Extents> configRobotFootprint(const Json::Value& robotConfig);
// The bounding boxes of the slow-down and stop polygons, while the monitor is enabled.
boost::optional<std::vector<IRobotData::Extents>> configCollisionMonitorShapes(const Json::Value& robotConfig);
// "a.b" => featuresInfo.a.b.supported, true only when that is the boolean true.
bool configFeatureSupported(const Json::Value& featuresInfo, const std::string& path);

} // namespace vemo::kairon::pilot_deck
