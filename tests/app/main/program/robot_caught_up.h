// Whether the program's robot data has caught up with the robot's own areas,
// POIs, virtual tracks and walls. The robot is asked once through the
// program's controller, after everything the program sent before: the answers
// carry the effect of those requests. GUI thread.
#pragma once

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/controller/i_robot_controller.h"

#include <string>

namespace vemo::kairon::pilot_deck::test {

// Empty once the data shows what the robot answered, within the deadline;
// otherwise what still differs.
std::string waitUntilDataHasCaughtUp(IRobotController& controller, const IRobotData& data, int deadlineMs);

} // namespace vemo::kairon::pilot_deck::test
