// What the robot holds of its map's areas, POIs, virtual tracks and walls, and
// whether the program's robot data has caught up with it. The robot is asked
// once through the program's controller, after everything the program sent
// before: the answers carry the effect of those requests. GUI thread.
#pragma once

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/controller/i_robot_controller.h"

#include <set>
#include <string>

namespace vemo::kairon::pilot_deck::test {

struct RobotArtifacts {
    // Each by kind and id (POIs by name).
    std::set<std::string> ids;
    // The same with where each lies, which tells an edit or a move.
    std::set<std::string> placed;
    // Empty once every question had its answer.
    std::string failure;
};

RobotArtifacts readRobotArtifacts(IRobotController& controller, int deadlineMs);

// Empty once the data shows the artifacts the robot was read to hold, within
// the deadline; otherwise what still differs.
std::string waitUntilDataHasCaughtUp(const RobotArtifacts& robot, const IRobotData& data, int deadlineMs);

} // namespace vemo::kairon::pilot_deck::test
