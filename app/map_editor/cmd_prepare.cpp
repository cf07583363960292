/*
 * Hit-tests a left press, records the result in the owner and answers with the pose tool for that
 * handle, so the rest of the drag goes to that tool.
 */
#include "map_editor/cmd_prepare.h"

#include "views/nrvn_map_editor_map_view.h"
#include "map_editor/i_map_editor_tool_host.h"


namespace vemo::kairon::pilot_deck {

void CmdPrepareCmd::activate()
{
    // Drops the hit an earlier tool left behind.
    owner().hitCode() = MapEditorHit::None;
    CmdBase::activate();
}

MapEditorTool CmdPrepareCmd::leftPress()
{
    const MapEditorHit hit = owner().host().mapView().hitTest(owner().currentPosition());
    // Stored for every press, including one that leaves this mode current.
    owner().hitCode() = hit;
    switch (hit) {
    case MapEditorHit::HomeDockBody: return MapEditorTool::SetHomeDockPosition;
    case MapEditorHit::HomeDockHeading: return MapEditorTool::SetHomeDockYaw;
    case MapEditorHit::RobotBody: return MapEditorTool::SetRobotPosition;
    case MapEditorHit::RobotHeading: return MapEditorTool::SetRobotYaw;
    case MapEditorHit::MapOrigin: return MapEditorTool::SetMapOriginPoint;
    default: return MapEditorTool::Stay;
    }
}

} // namespace vemo::kairon::pilot_deck
