#include "areas/common/area_update.h"

#include "robot_platforms/sdk_exceptions.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {

namespace {

void refuseUnless(bool accepted)
{
    if (!accepted)
        throw TranslatedError(QCoreApplication::translate("QObject", "The robot refused the change."));
}

} // namespace

void awaitAreaChange(OperatorChange& change, const IRobotController::RequestFuture<bool>& request,
                     std::chrono::milliseconds wait)
{
    refuseUnless(change.await(request, wait).result);
}

void acceptAreaAnswer(OperatorChange& change, const IRobotController::RequestFuture<bool>& request)
{
    refuseUnless(change.answerOf(request).result);
}

void AreaUpdate::send(OperatorChange& change, IRobotController& controller, const RectangleArea& changed,
                      const RectangleArea* original, const system::util::Logger& logger)
{
    if (editSupported_) {
        try {
            awaitAreaChange(change, controller.editRectangleArea(changed.usage, changed), wait_);
            return;
        } catch (const robot_platforms::UnsupportedCommandException&) {
            editSupported_ = false;
            logger.warn("edit rectangle area command not supported");
        }
    }
    // Sent one after the other: an add before the removal is through could lose the area.
    awaitAreaChange(change, controller.removeRectangleAreaByIds(changed.usage, {changed.id}), wait_);
    try {
        awaitAreaChange(change, controller.addRectangleArea(changed.usage, changed), wait_);
    } catch (const RobotAnswerTimeout&) {
        // The add may still arrive: the original put back beside it would make two.
        throw;
    } catch (const ChangeCutOff&) {
        // Nothing reaches the robot now; the connection's loss was said.
        throw;
    } catch (...) {
        if (original)
            controller.addRectangleArea(original->usage, *original);
        throw;
    }
}

} // namespace vemo::kairon::pilot_deck
