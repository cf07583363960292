// What a Move command does when pressed: when checked it removes the move
// workmode and unchecks; otherwise it puts a new move workmode right on the
// select workmode (whose selection it drags), lets the caller arm it, and checks.
// GUI thread.
#pragma once

#include "host_api/commands/i_command.h"
#include "host_api/workmodes/i_move_workmode.h"
#include "host_api/workspace/i_workspace.h"

#include <functional>

namespace vemo::kairon::pilot_deck {

void toggleMoveWorkmode(ICommand& command, IWorkspace& workspace, const std::function<void(IMoveWorkmode&)>& arm);

} // namespace vemo::kairon::pilot_deck
