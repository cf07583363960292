/*
 * Changes an area on the robot, either by one awaited in-place edit or by a removal and an add
 * whose futures are returned unawaited. A false from awaitEdit means the edit was not done and
 * replaceArea is the way left.
 */
#include "areas/common/area_edit_request.h"

#include "areas/common/area_answer.h"
#include "robot_platforms/sdk_exceptions.h"

namespace vemo::kairon::pilot_deck {

bool AreaEditRequest::awaitEdit(OperatorChange& change, IRobotController& controller, const RectangleArea& changed,
                                std::chrono::milliseconds wait, const system::util::Logger& logger)
{
    if (!supported_)
        return false;
    try {
        // Sending and waiting share the try, so an unsupported answer from either is caught; other
        // exceptions pass to the caller.
        awaitAreaChange(change, controller.editRectangleArea(changed.usage, changed), wait);
        return true;
    } catch (const robot_platforms::UnsupportedCommandException&) {
        // Later calls now return at the top, so nothing more is sent and the warning is logged
        // once.
        supported_ = false;
        logger.warn("edit rectangle area command not supported");
        return false;
    }
}

std::vector<IRobotController::RequestFuture<bool>> replaceArea(IRobotController& controller, uint32_t oldId,
                                                               const features::artifact_provider::RectangleArea& changed)
{
    // Requested in its own statement, ahead of the add. It uses the changed area's usage, so the
    // old area must have the same one.
    auto removal = controller.removeRectangleAreaByIds(changed.usage, {oldId});
    return {removal, controller.addRectangleArea(changed.usage, changed)};
}

} // namespace vemo::kairon::pilot_deck
