// The motion command words of the simulated robot: its pose, relative and
// target moves, turns, velocity control, going to a tag or home, and the
// reports and cancelling of the action they start, all on the one motion
// model. The fake robot's thread only.
#pragma once

#include "support/fake_robot.h"
#include "support/simulated_robot/simulated_artifacts.h"
#include "support/simulated_robot/simulated_motion.h"

namespace pilotdeck::test {

class SimulatedDriving {
public:
    // One press of an arrow key: this far, or this much of a turn.
    static constexpr double step = 0.2;      // metres
    static constexpr double turnStep = 0.2;  // radians

    SimulatedDriving(SimulatedMotion& motion, const SimulatedArtifacts& artifacts);

    void serve(FakeRobot& robot);

    // A relative move by heading (0 ahead, pi behind, positive to the left), as
    // held arrow keys send it: ahead or back by a step, turning a step towards
    // a heading off the robot's axis.
    SimulatedMotion::ActionInfo moveByHeading(double theta);

private:
    void serveMoves(FakeRobot& robot);
    void serveActions(FakeRobot& robot);

    SimulatedMotion& motion_;
    const SimulatedArtifacts& artifacts_;
};

} // namespace pilotdeck::test
