/*
 * Shifts the camera by the step between the last two cursor positions while only the left button
 * is held.
 */
#include "map_editor/cmd_camera_translate.h"

#include "views/nrvn_map_editor_map_view.h"
#include "map_editor/i_map_editor_tool_host.h"


namespace vemo::kairon::pilot_deck {

MapEditorTool CmdCameraTranslate::mouseMove()
{
    if (owner().heldButtons() == Qt::LeftButton) {
        const QPoint from = owner().previousPosition();
        const QPoint to = owner().currentPosition();
        owner().host().mapView().translateCamera(from.x(), from.y(), to.x(), to.y());
    }
    // The base tests for the right button alone, so no step is applied twice.
    return CmdBase::mouseMove();
}

} // namespace vemo::kairon::pilot_deck
