/*
 * Passes a left drag to the owner as curve steps: the press starts the stroke before its first
 * step, moves continue it, and the release makes the last step with false.
 */
#include "map_editor/cmd_draw_curve.h"


namespace vemo::kairon::pilot_deck {

MapEditorTool CmdDrawCurve::leftPress()
{
    owner().startStroke();
    owner().resetSelection();
    owner().curveStep(index_, true);
    return CmdBase::leftPress();
}

MapEditorTool CmdDrawCurve::mouseMove()
{
    if (owner().heldButtons() == Qt::LeftButton) owner().curveStep(index_, true);
    return CmdBase::mouseMove();
}

MapEditorTool CmdDrawCurve::leftRelease()
{
    owner().curveStep(index_, false);
    return MapEditorTool::Stay;
}

} // namespace vemo::kairon::pilot_deck
