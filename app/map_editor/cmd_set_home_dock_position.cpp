#include "map_editor/cmd_set_home_dock_position.h"

#include "map_editor/i_map_editor_tool_host.h"
#include "views/nrvn_map_editor_map_view.h"


namespace vemo::kairon::pilot_deck {

void CmdSetHomeDockPosition::activate()
{
    if (const auto& selected = owner().host().mapView().selectedHomeDock()) owner().homeDockInEdit() = *selected;
}

void CmdSetHomeDockPosition::follow(const QPointF& cursor, core::Pose& pose)
{
    pose.x = cursor.x();
    pose.y = cursor.y();
}

MapEditorTool CmdSetHomeDockPosition::mouseMove()
{
    QPointF m;
    if (owner().toMap(owner().currentPosition(), m)) follow(m, owner().homeDockInEdit().pose);
    owner().host().showHomeDockPose();
    owner().host().mapView().update();
    return MapEditorTool::Stay;
}

MapEditorTool CmdSetHomeDockPosition::leftRelease()
{
    const auto& pose = owner().homeDockInEdit().pose;
    owner().host().requestHomeDockPose(pose.x, pose.y, pose.yaw);
    return MapEditorTool::Prepare;
}

} // namespace vemo::kairon::pilot_deck
