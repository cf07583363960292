#include "map_editor/cmd_set_robot_position.h"

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/i_map_editor_tool_host.h"

namespace vemo::kairon::pilot_deck {

void CmdSetRobotPosition::activate()
{
    owner().robotPoseInEdit() = owner().host().editedModel().getPose();
}

void CmdSetRobotPosition::showPose()
{
    owner().host().showRobotPose();
}

void CmdSetRobotPosition::requestPose(const core::Pose& pose)
{
    owner().host().requestRobotPose(pose.x, pose.y, pose.yaw);
}

} // namespace vemo::kairon::pilot_deck
