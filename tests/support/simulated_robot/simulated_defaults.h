// The command words the simulated robot keeps no state for: each answered
// with its row's result type (bool requests accepted, values at their
// defaults), the heartbeat by its operation, and the words that need hardware
// the simulation lacks (firmware update, calibration and lidar tweaking, the
// camera image) refused with the robot's own "operation_fail".
#pragma once

#include "support/fake_robot.h"

namespace pilotdeck::test {

void answerStatelessWords(FakeRobot& robot);

} // namespace pilotdeck::test
