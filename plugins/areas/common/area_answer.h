// The robot's answer to one area request, read within the operator's change:
// a refusal comes out as a TranslatedError, a missing answer or a lost
// connection as the change says them. GUI thread.
#pragma once

#include "host_api/commands/operator_change.h"
#include "host_api/controller/i_robot_controller.h"

#include <chrono>

namespace vemo::kairon::pilot_deck {

// Awaited up to wait.
void awaitAreaChange(OperatorChange& change, const IRobotController::RequestFuture<bool>& request,
                     std::chrono::milliseconds wait);
// The same for a watched request, read once it answered or its deadline passed.
void acceptAreaAnswer(OperatorChange& change, const IRobotController::RequestFuture<bool>& request);

} // namespace vemo::kairon::pilot_deck
