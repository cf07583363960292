#include "map_editor/cmd_base.h"

#include "map_editor/i_map_editor_tool_host.h"
#include "views/nrvn_map_editor_map_view.h"

#include <QAbstractButton>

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

void NrvnMapEditorFrmCmdMgr::CmdSelectArtifact::activate()
{
    owner().resetSelection();
    ArtifactCmd::activate();
}

void NrvnMapEditorFrmCmdMgr::CmdSelectArtifact::deactivate()
{
    owner().exchangeSelectionBuffers();
    ArtifactCmd::deactivate();
}

void NrvnMapEditorFrmCmdMgr::CmdMoveArtifact::activate()
{
    owner().exchangeSelectionBuffers();
    ArtifactCmd::activate();
}

void NrvnMapEditorFrmCmdMgr::CmdMoveArtifact::deactivate()
{
    owner().resetSelection();
    ArtifactCmd::deactivate();
}

} // namespace vemo::kairon::pilot_deck
