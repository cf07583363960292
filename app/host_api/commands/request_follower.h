// Follows a robot request that a command sends without waiting: its answer is
// looked for on the event loop, never blocking it, and a failed one (the robot
// refused, the connection went before it answered, or nothing was sent as the
// controller no longer runs) is handed to the caller. An answer that has not
// come by the deadline is let go. GUI thread.
#pragma once

#include "actions/move_action.h"
#include "host_api/commands/failure_text.h"
#include "host_api/controller/i_robot_controller.h"

#include <boost/thread/future.hpp>

class QObject;

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck {

using RequestFailed = std::function<void(const std::exception& error)>;

// A connection that failed or went under a request.
bool isConnectionLoss(const std::exception& error);

// The words of a failed request: a connection that failed under a sent
// request was lost; any other failure as failureText.
FailureText requestFailureText(const std::exception& error);

namespace detail {
// Hands failed the failure of a request that was never sent.
void sayNotSent(const RequestFailed& failed);
// How often a followed request is looked at.
constexpr std::chrono::milliseconds followPeriod{50};
// Asks ready every followPeriod until it holds, then runs answered; at the
// deadline gives up, running expired when there is one.
void followUntilReady(std::function<bool()> ready, std::function<void()> answered, std::chrono::milliseconds deadline,
                      std::function<void()> expired = {});
// How many follows have not ended yet.
int followsUnderWay();
// The parent of every follow's timer.
QObject& followTimers();
} // namespace detail

// Ends every follow under way at once, running none of its callbacks: before
// the plug-ins whose callbacks they hold are unloaded.
void endRequestFollows();

// Nothing happens for a request that succeeds.
template <class T>
void sayWhenRequestFails(const boost::shared_future<T>& future, RequestFailed failed,
                         std::chrono::milliseconds deadline = std::chrono::seconds(30))
{
    if (!future.valid()) {
        detail::sayNotSent(failed);
        return;
    }
    detail::followUntilReady([future] { return future.is_ready(); },
                             [future, failed] {
                                 try {
                                     future.get();
                                 } catch (const std::exception& error) {
                                     failed(error);
                                 }
                             },
                             deadline);
}

// An action the operator started on the robot robotId through controller,
// among the unfinished ones until the robot runs another action or none: a
// request that fails for the lost connection, or was never sent, is said as
// an unfinished action, once with the robot manager's report of the loss;
// any other failure goes to failed.
void followOperatorAction(const std::string& robotId, const std::shared_ptr<IRobotController>& controller,
                          const QString& actionName,
                          const IRobotController::RequestFuture<actions::MoveAction>& request, RequestFailed failed);

} // namespace vemo::kairon::pilot_deck
