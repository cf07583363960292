/*
 * Turns the robot's yes or no into normal return or exception: one entry waits for the answer
 * through the change, the other reads a watched one, and both throw the same translated error on
 * false.
 */
#include "areas/common/area_answer.h"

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

} // namespace vemo::kairon::pilot_deck
