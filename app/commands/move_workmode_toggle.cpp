/*
 * Turns the move workmode on or off, with the command's checked flag deciding the direction.
 */
#include "commands/move_workmode_toggle.h"

#include "workmodes/move_workmode.h"
#include "workmodes/select_workmodes.h"

namespace vemo::kairon::pilot_deck {

void toggleMoveWorkmode(ICommand& command, IWorkspace& workspace, const std::function<void(IMoveWorkmode&)>& arm)
{
    if (command.isChecked()) {
        workspace.removeWorkmode(MoveWorkmode::workmodeId);
        command.setChecked(false);
        return;
    }
    if (const auto select = workspace.findWorkmode(SelectWorkmode::workmodeId)) workspace.popToWorkmode(select);
    const auto workmode = workspace.createMoveWorkmode();
    // The caller's setup runs before the push, so the workspace receives a workmode that is
    // already armed.
    arm(*workmode);
    workspace.pushWorkmode(workmode);
    command.setChecked(true);
}

} // namespace vemo::kairon::pilot_deck
