/*
 * Turns the camera step by step, from the previous to the current cursor position, while only the
 * left button is held.
 */
#include "map_editor/cmd_camera_rotate.h"

#include "views/nrvn_map_editor_map_view.h"
#include "map_editor/i_map_editor_tool_host.h"


namespace vemo::kairon::pilot_deck {

MapEditorTool CmdCameraRotate::mouseMove()
{
    if (owner().heldButtons() == Qt::LeftButton) {
        const QPoint from = owner().previousPosition();
        const QPoint to = owner().currentPosition();
        owner().host().mapView().rotateCamera(from.x(), from.y(), to.x(), to.y());
    }
    // The base pans only with the right button alone, so one move never both rotates and pans.
    return CmdBase::mouseMove();
}

} // namespace vemo::kairon::pilot_deck
