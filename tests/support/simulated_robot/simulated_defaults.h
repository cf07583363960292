// The command words the simulated robot keeps no state for: those the program
// never sends, each answered with its row's result type (bool requests
// accepted, values at their defaults); the heartbeat, answered by its
// operation; and the words that need hardware the simulation lacks (firmware
// update, calibration and lidar tweaking, the cameras), refused with the
// robot's own "operation_fail", which the program shows.
#pragma once

#include "support/fake_robot.h"

#include <set>
#include <string>

namespace pilotdeck::test {

// The words answered with a default.
std::set<std::string> answerStatelessWords(FakeRobot& robot);

} // namespace pilotdeck::test
