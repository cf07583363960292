/*
 * Tracks the cursor's map point as a shift held by the owner, shows it on each move and requests
 * it from the host on release.
 */
#include "map_editor/cmd_set_map_origin_point.h"

#include "map_editor/i_map_editor_tool_host.h"
#include "views/nrvn_map_editor_map_view.h"


namespace vemo::kairon::pilot_deck {

void CmdSetMapOriginPoint::activate()
{
    // A release without a move then requests 0, 0 and not the shift of an earlier drag.
    owner().mapOriginShift() = QPointF(0, 0);
}

MapEditorTool CmdSetMapOriginPoint::mouseMove()
{
    QPointF m;
    if (owner().toMap(owner().currentPosition(), m)) owner().mapOriginShift() = m;
    owner().host().showMapOrigin();
    owner().host().mapView().update();
    return MapEditorTool::Stay;
}

MapEditorTool CmdSetMapOriginPoint::leftRelease()
{
    const QPointF shift = owner().mapOriginShift();
    owner().host().requestMapOrigin(shift.x(), shift.y());
    return MapEditorTool::Prepare;
}

} // namespace vemo::kairon::pilot_deck
