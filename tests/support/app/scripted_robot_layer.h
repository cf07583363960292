// The robot layer with robot poses a test sets, for scene and view tests that
// follow the robot: it makes no model and answers every view with the script.
// GUI thread.
#pragma once

#include "layers/robot_layer.h"

#include <vector>

namespace vemo::kairon::pilot_deck::test {

class ScriptedRobotLayer : public RobotLayer {
public:
    void attachRobot(IRobotData*, FrontEnd*) override {}
    void update(IRobotData*, FrontEnd*) override {}
    std::vector<core::Pose> robotPoses(FrontEnd*) const override { return poses; }

    std::vector<core::Pose> poses;
};

} // namespace vemo::kairon::pilot_deck::test
