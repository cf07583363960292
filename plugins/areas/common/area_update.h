// How Edit and Move send a changed area with its own id: an edit request, or,
// once the robot has answered that it has none, the removal of the old area
// and then, only after the removal was answered, the add of the changed one;
// a failed add puts the original back, one unanswered in time does not (it may
// still arrive). Every wait is bounded and made within the operator's
// change. Failures other than the missing edit request come out as
// exceptions for the caller to show. GUI thread.
#pragma once

#include "host_api/commands/operator_change.h"
#include "host_api/controller/i_robot_controller.h"
#include "features/artifact_provider/rectangle_area.h"
#include "system/util/logger.h"

#include <chrono>

namespace vemo::kairon::pilot_deck {

// The robot's answer to one area request; a refusal is a TranslatedError.
void awaitAreaChange(OperatorChange& change, const IRobotController::RequestFuture<bool>& request,
                     std::chrono::milliseconds wait);
// The same for a watched request, read once it answered or its deadline passed.
void acceptAreaAnswer(OperatorChange& change, const IRobotController::RequestFuture<bool>& request);

class AreaUpdate {
public:
    using RectangleArea = features::artifact_provider::RectangleArea;

    // Null original: nothing is put back when the add fails.
    void send(OperatorChange& change, IRobotController& controller, const RectangleArea& changed,
              const RectangleArea* original, const system::util::Logger& logger);

    // False once the robot answered an edit request as unsupported, until the plug-in is loaded again.
    bool editSupported() const { return editSupported_; }
    void setAnswerWait(std::chrono::milliseconds wait) { wait_ = wait; }

private:
    bool editSupported_ = true;
    std::chrono::milliseconds wait_ = defaultAnswerWait;
};

} // namespace vemo::kairon::pilot_deck
