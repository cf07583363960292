/*
 * Supplies the default mouse and button handling of the map editor's tools and builds artifact
 * selection and moving on it. A press notes the position, a left drag updates the drag ends kept
 * in the owner and repaints, and the release lets the owner select or move. The selection is kept
 * in the owner as well: leaving the select tool and entering the move tool each exchange its
 * buffers, so the old tool must be deactivated before the new one is activated.
 */
#include "map_editor/cmd_base.h"

#include "map_editor/i_map_editor_tool_host.h"
#include "views/nrvn_map_editor_map_view.h"

#include <QAbstractButton>
#include <QCursor>

namespace vemo::kairon::pilot_deck {

NrvnMapEditorFrmCmdMgr::CmdBase::~CmdBase() = default;

void NrvnMapEditorFrmCmdMgr::CmdBase::activate()
{
    if (button_ != nullptr && button_->isCheckable()) button_->setChecked(true);
}

void NrvnMapEditorFrmCmdMgr::CmdBase::deactivate()
{
    if (button_ != nullptr && button_->isCheckable()) button_->setChecked(false);
}

MapEditorTool NrvnMapEditorFrmCmdMgr::CmdBase::mouseMove()
{
    // An exact comparison: with a second button held as well, the view does not pan.
    if (owner_.heldButtons() == Qt::RightButton) {
        const QPoint from = owner_.previousPosition();
        const QPoint to = owner_.currentPosition();
        owner_.host().mapView().translateCamera(from.x(), from.y(), to.x(), to.y());
    }
    return MapEditorTool::Stay;
}

MapEditorTool NrvnMapEditorFrmCmdMgr::CmdBase::leftPress()
{
    notePress();
    return MapEditorTool::Stay;
}

MapEditorTool NrvnMapEditorFrmCmdMgr::CmdBase::rightPress()
{
    notePress();
    return MapEditorTool::Stay;
}

MapEditorTool NrvnMapEditorFrmCmdMgr::CmdBase::middlePress()
{
    notePress();
    return MapEditorTool::Stay;
}

MapEditorTool NrvnMapEditorFrmCmdMgr::ArtifactCmd::leftPress()
{
    // Both ends start at the press, so a click without a move has zero length instead of running
    // to the end of an earlier drag.
    owner().dragStart() = owner().dragEnd() = owner().currentPosition();
    return CmdBase::leftPress();
}

MapEditorTool NrvnMapEditorFrmCmdMgr::ArtifactCmd::mouseMove()
{
    if (owner().heldButtons() == Qt::LeftButton) {
        owner().dragEnd() = owner().currentPosition();
        owner().host().mapView().update();
    }
    // The base still has to see the move, or a right drag would no longer pan under this tool.
    return CmdBase::mouseMove();
}

void NrvnMapEditorFrmCmdMgr::CmdSelectArtifact::activate()
{
    owner().resetSelection();
    // A hot spot of -1, -1 puts it at the centre of the cursor's pixmap.
    owner().host().mapView().setCursor(QCursor(owner().selectCursor(), -1, -1));
    ArtifactCmd::activate();
}

void NrvnMapEditorFrmCmdMgr::CmdSelectArtifact::deactivate()
{
    owner().host().mapView().setCursor(Qt::ArrowCursor);
    // The counterpart is the exchange in CmdMoveArtifact::activate; dropping either one breaks the
    // handover.
    owner().exchangeSelectionBuffers();
    ArtifactCmd::deactivate();
}

MapEditorTool NrvnMapEditorFrmCmdMgr::CmdSelectArtifact::leftRelease()
{
    // The kind matters only for areas; lines are told apart by the tool index.
    if (index() == MapEditorTool::SelectArea)
        owner().selectAreas(kind());
    else if (index() == MapEditorTool::SelectPoi)
        owner().selectPois();
    else
        owner().selectLines(index());
    return MapEditorTool::Stay;
}

void NrvnMapEditorFrmCmdMgr::CmdMoveArtifact::activate()
{
    owner().exchangeSelectionBuffers();
    owner().host().mapView().setCursor(Qt::SizeAllCursor);
    ArtifactCmd::activate();
}

void NrvnMapEditorFrmCmdMgr::CmdMoveArtifact::deactivate()
{
    owner().host().mapView().setCursor(Qt::ArrowCursor);
    owner().resetSelection();
    ArtifactCmd::deactivate();
}

MapEditorTool NrvnMapEditorFrmCmdMgr::CmdMoveArtifact::mouseMove()
{
    if (owner().heldButtons() == Qt::LeftButton) {
        owner().dragEnd() = owner().currentPosition();
        owner().host().mapView().update();
        owner().previewAreaMove(index(), kind());
    }
    return CmdBase::mouseMove();
}

MapEditorTool NrvnMapEditorFrmCmdMgr::CmdMoveArtifact::leftRelease()
{
    // Also reached by a click without a drag, when dragStart and dragEnd are equal.
    owner().commitMove(index(), kind());
    return MapEditorTool::Stay;
}

} // namespace vemo::kairon::pilot_deck
