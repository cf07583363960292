// Moves the robot with the cursor; CmdSetRobotYaw turns it.
#pragma once

#include "map_editor/cmd_pose_edit.h"

namespace vemo::kairon::pilot_deck {

class CmdSetRobotPosition : public CmdPoseEdit {
public:
    using CmdPoseEdit::CmdPoseEdit;
    void activate() override;

protected:
    core::Pose& poseInEdit() override { return owner().robotPoseInEdit(); }
    void showPose() override;
    void requestPose(const core::Pose& pose) override;
};

using CmdSetRobotYaw = CmdTurnTowardsCursor<CmdSetRobotPosition>;

} // namespace vemo::kairon::pilot_deck
