// How a patrol that ended without the operator's Stop is said: one warning
// naming the patrol and why it ended, the robot's own message in the details;
// one the lost connection ended as the robot's unfinished action. GUI thread.
#pragma once

#include "tools/patrol/patrol_controller.h"

#include "host_api/commands/unfinished_actions.h"

namespace vemo::kairon::pilot_deck {

// patrol: the patrol among the unfinished actions, ended here.
void sayPatrolEnded(const PatrolController::Ending& ending, UnfinishedActions::Id patrol);

} // namespace vemo::kairon::pilot_deck
