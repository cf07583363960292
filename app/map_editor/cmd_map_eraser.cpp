/*
 * Drives the owner's eraser along a left drag: the press starts the stroke before the first step,
 * moves continue it, and the release makes the last step with false.
 */
#include "map_editor/cmd_map_eraser.h"

#include "map_editor/i_map_editor_tool_host.h"
#include "views/nrvn_map_editor_map_view.h"

#include <QCursor>


namespace vemo::kairon::pilot_deck {

void CmdMapEraser::activate()
{
    // The hot spot of -1, -1 centres the cursor image on the mouse position.
    owner().host().mapView().setCursor(QCursor(owner().eraserCursor(), -1, -1));
}

void CmdMapEraser::deactivate()
{
    owner().host().mapView().setCursor(Qt::ArrowCursor);
    CmdBase::deactivate();
}

MapEditorTool CmdMapEraser::leftPress()
{
    owner().startStroke();
    owner().eraserStep(value_, true);
    return CmdBase::leftPress();
}

MapEditorTool CmdMapEraser::mouseMove()
{
    if (owner().heldButtons() == Qt::LeftButton) owner().eraserStep(value_, true);
    return CmdBase::mouseMove();
}

MapEditorTool CmdMapEraser::leftRelease()
{
    owner().eraserStep(value_, false);
    return MapEditorTool::Stay;
}

} // namespace vemo::kairon::pilot_deck
