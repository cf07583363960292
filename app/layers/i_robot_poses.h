// What the robot layer tells the other layers and the live scene: the smoothed
// pose of each robot model it holds for a view. GUI thread.
#pragma once

#include "core/pose.h"
#include "host_api/layers/i_layer_manager.h"

#include <boost/optional.hpp>

#include <vector>

namespace vemo::kairon::pilot_deck {

class IRobotPoses {
public:
    virtual ~IRobotPoses();

    // In held order; empty without a model for the view.
    virtual std::vector<core::Pose> robotPoses(ILayer::FrontEnd* frontEnd) const = 0;
};

// The first pose the manager's robot layer keeps for the view; none without
// that layer or a model.
boost::optional<core::Pose> firstRobotPose(ILayerManager& layers, ILayer::FrontEnd* frontEnd);

} // namespace vemo::kairon::pilot_deck
