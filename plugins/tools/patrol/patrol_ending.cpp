/*
 * An ending becomes a sentence and optional details, and then takes one of two ways: a lost
 * connection is handed to the unfinished actions, anything else closes the patrol there and shows
 * a warning. A failed request carries its exception, which is rethrown locally to find out which
 * of the two it is.
 */
#include "tools/patrol/patrol_ending.h"

#include "host_api/commands/request_follower.h"
#include "host_api/widgets/prompt_runner.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {

namespace {

// When no translation is installed for this context, Qt returns the English text itself.
QString endingText(const char* text)
{
    return QCoreApplication::translate("PatrolEnding", text);
}

// The robot's own message goes to the details.
FailureText reasonOf(const PatrolController::Ending& ending)
{
    using Cause = PatrolController::Ending::Cause;
    if (ending.cause == Cause::connectionLost) return {endingText("The connection to the robot was lost."), {}};
    if (ending.cause == Cause::unanswered) return {endingText("The robot did not answer in time."), {}};
    // Tested first because rethrowing a null exception pointer is undefined.
    if (!ending.failure) return {endingText("The robot's request failed."), {}};
    try {
        std::rethrow_exception(ending.failure);
    } catch (const std::exception& error) {
        return requestFailureText(error);
    } catch (...) {
        return {endingText("The robot's request failed."), {}};
    }
}

// A request can fail because the connection broke, so the cause failed may still count as a loss;
// the exception decides. One not derived from std::exception does not count.
bool endedByLostConnection(const PatrolController::Ending& ending)
{
    if (ending.cause == PatrolController::Ending::Cause::connectionLost) return true;
    if (ending.cause != PatrolController::Ending::Cause::failed || !ending.failure) return false;
    try {
        std::rethrow_exception(ending.failure);
    } catch (const std::exception& error) {
        return isConnectionLoss(error);
    } catch (...) {
        return false;
    }
}

} // namespace

void sayPatrolEnded(const PatrolController::Ending& ending, UnfinishedActions::Id patrol)
{
    const FailureText reason = reasonOf(ending);
    if (endedByLostConnection(ending)) {
        // Said once, whether the robot manager's report of the loss came first or not.
        UnfinishedActions::instance().lost(patrol, reason.details);
        return;
    }
    UnfinishedActions::instance().end(patrol);
    showWarningMessage(nullptr, endingText("Patrol"), endingText("The patrol stopped: %1").arg(reason.sentence),
                       reason.details);
}

} // namespace vemo::kairon::pilot_deck
