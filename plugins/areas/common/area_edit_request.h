// How Edit sends the changed area. The restricted kind asks the robot to edit
// the area in place and awaits that one answer, until the robot says it has no
// such request; from then on, and always for the kinds without it, the old
// area's removal and the changed one's add go out together, awaited by no one.
// The robot takes one connection's requests in order, so the removal is
// through before the add arrives. GUI thread.
#pragma once

#include "host_api/commands/operator_change.h"
#include "host_api/controller/i_robot_controller.h"
#include "features/artifact_provider/rectangle_area.h"
#include "system/util/logger.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

class AreaEditRequest {
public:
    using RectangleArea = features::artifact_provider::RectangleArea;

    // True once the robot answered the edit; false, without waiting, once it
    // has answered that it has none (logged the first time). A refusal or
    // another failure is thrown for the caller to show.
    bool awaitEdit(OperatorChange& change, IRobotController& controller, const RectangleArea& changed,
                   std::chrono::milliseconds wait, const system::util::Logger& logger);
    // False from the robot's first "unsupported" answer until the plug-in is loaded again.
    bool supported() const { return supported_; }

private:
    bool supported_ = true;
};

// The removal of oldId and the add of changed, both sent at once: the requests
// to watch, in that order.
std::vector<IRobotController::RequestFuture<bool>> replaceArea(IRobotController& controller, uint32_t oldId,
                                                               const features::artifact_provider::RectangleArea& changed);

} // namespace vemo::kairon::pilot_deck
