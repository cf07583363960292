#include "map_editor/cmd_set_robot_position.h"

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/i_map_editor_tool_host.h"
#include "views/nrvn_map_editor_map_view.h"


namespace vemo::kairon::pilot_deck {

void CmdSetRobotPosition::activate()
{
    owner().robotPoseInEdit() = owner().host().editedModel().getPose();
}

void CmdSetRobotPosition::follow(const QPointF& cursor, core::Pose& pose)
{
    pose.x = cursor.x();
    pose.y = cursor.y();
}

MapEditorTool CmdSetRobotPosition::mouseMove()
{
    QPointF m;
    if (owner().toMap(owner().currentPosition(), m)) follow(m, owner().robotPoseInEdit());
    owner().host().showRobotPose();
    owner().host().mapView().update();
    return MapEditorTool::Stay;
}

MapEditorTool CmdSetRobotPosition::leftRelease()
{
    const auto& pose = owner().robotPoseInEdit();
    owner().host().requestRobotPose(pose.x, pose.y, pose.yaw);
    return MapEditorTool::Prepare;
}

} // namespace vemo::kairon::pilot_deck
