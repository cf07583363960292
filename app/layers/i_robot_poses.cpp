/*
 * Finds the robot layer by its id and asks it for the poses of one view, keeping just the first.
 */
#include "layers/i_robot_poses.h"

#include "controller/data_model/i_robot_shape_layer.h"

#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck {

IRobotPoses::~IRobotPoses() = default;

boost::optional<core::Pose> firstRobotPose(ILayerManager& layers, ILayer::FrontEnd* frontEnd)
{
    // The cast gives null both for a missing layer and for one that keeps no poses.
    const auto robot = boost::dynamic_pointer_cast<IRobotPoses>(layers.layerById(IRobotShapeLayer::layerId));
    if (!robot) return boost::none;
    const std::vector<core::Pose> poses = robot->robotPoses(frontEnd);
    if (poses.empty()) return boost::none;
    return poses.front();
}

} // namespace vemo::kairon::pilot_deck
