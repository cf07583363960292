#include "areas/common/area_update.h"

#include "robot_platforms/sdk_exceptions.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {

namespace {

void awaitDone(const IRobotController::RequestFuture<bool>& request, std::chrono::milliseconds wait)
{
    if (!awaitRobotAnswer(request, wait).result)
        throw TranslatedError(QCoreApplication::translate("QObject", "The robot refused the change."));
}

} // namespace

void AreaUpdate::send(IRobotController& controller, const RectangleArea& changed, const RectangleArea* original,
                      const system::util::Logger& logger)
{
    if (editSupported_) {
        try {
            awaitDone(controller.editRectangleArea(changed.usage, changed), wait_);
            return;
        } catch (const robot_platforms::UnsupportedCommandException&) {
            editSupported_ = false;
            logger.warn("edit rectangle area command not supported");
        }
    }
    // Sent one after the other: an add before the removal is through could lose the area.
    awaitDone(controller.removeRectangleAreaByIds(changed.usage, {changed.id}), wait_);
    try {
        awaitDone(controller.addRectangleArea(changed.usage, changed), wait_);
    } catch (const RobotAnswerTimeout&) {
        // The add may still arrive: the original put back beside it would make two.
        throw;
    } catch (...) {
        if (original)
            controller.addRectangleArea(original->usage, *original);
        throw;
    }
}

} // namespace vemo::kairon::pilot_deck
