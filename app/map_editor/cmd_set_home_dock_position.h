// Moves the selected home dock with the cursor; CmdSetHomeDockYaw turns it.
#pragma once

#include "map_editor/cmd_pose_edit.h"

namespace vemo::kairon::pilot_deck {

class CmdSetHomeDockPosition : public CmdPoseEdit {
public:
    using CmdPoseEdit::CmdPoseEdit;
    void activate() override;

protected:
    core::Pose& poseInEdit() override { return owner().homeDockInEdit().pose; }
    void showPose() override;
    void requestPose(const core::Pose& pose) override;
};

using CmdSetHomeDockYaw = CmdTurnTowardsCursor<CmdSetHomeDockPosition>;

} // namespace vemo::kairon::pilot_deck
