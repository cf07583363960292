/*
 * Switches the move workmode on or off, deciding by the command's checked flag alone.
 */
#include "host_api/commands/move_workmode_toggle.h"

#include "host_api/workmodes/host_workmode_ids.h"

namespace vemo::kairon::pilot_deck {

void toggleMoveWorkmode(ICommand& command, IWorkspace& workspace, const std::function<void(IMoveWorkmode&)>& arm)
{
    if (command.isChecked()) {
        workspace.removeWorkmode(host_workmode_ids::move);
        command.setChecked(false);
        return;
    }
    if (const auto select = workspace.findWorkmode(host_workmode_ids::select)) workspace.popToWorkmode(select);
    const auto workmode = workspace.createMoveWorkmode();
    // Arming comes before the push, so the workspace receives a workmode the caller has already
    // set up.
    arm(*workmode);
    workspace.pushWorkmode(workmode);
    command.setChecked(true);
}

} // namespace vemo::kairon::pilot_deck
