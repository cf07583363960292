// How a patrol that ended without the operator's Stop is said: one warning
// naming the patrol and why it ended, the robot's own message in the details.
// GUI thread.
#pragma once

#include "tools/patrol/patrol_controller.h"

namespace vemo::kairon::pilot_deck {

void sayPatrolEnded(const PatrolController::Ending& ending);

} // namespace vemo::kairon::pilot_deck
