/*
 * Edits a copy of the selected home dock held by the owner; the release passes the copy's position
 * and yaw to the host as a request.
 */
#include "map_editor/cmd_set_home_dock_position.h"

#include "map_editor/i_map_editor_tool_host.h"
#include "views/nrvn_map_editor_map_view.h"

namespace vemo::kairon::pilot_deck {

void CmdSetHomeDockPosition::activate()
{
    // Without a selection the copy keeps its earlier content.
    if (const auto& selected = owner().host().mapView().selectedHomeDock()) owner().homeDockInEdit() = *selected;
}

void CmdSetHomeDockPosition::showPose()
{
    owner().host().showHomeDockPose();
}

void CmdSetHomeDockPosition::requestPose(const core::Pose& pose)
{
    owner().host().requestHomeDockPose(pose.x, pose.y, pose.yaw);
}

} // namespace vemo::kairon::pilot_deck
