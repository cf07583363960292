/*
 * Turns each motion command into one robot request: the method names the client operation and
 * passes its arguments on, and RobotRequestSender::call() adds the completion and returns its
 * future without waiting. MoveRecord or SweepRecord selects what that future holds, an action
 * together with an error code. While the controller is not running the future is empty, and
 * between connections it is ready with ConnectionLostException, so a caller has to check valid()
 * before waiting. Only cancelCurrentAction() waits for an answer itself, building on
 * getCurrentAction().
 */
#include "controller/motion_operations.h"

#include "core/direction.h"
#include "core/location.h"
#include "core/rotation.h"
#include "features/motion_planner/action_options.h"
#include "features/motion_planner/move_options.h"
#include "features/motion_planner/path.h"
#include "features/sweep_motion_options.h"
#include "host_api/controller/ready_within.h"
#include "robot_platforms/detail/objects/move_action_info.h"

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using Client = robot_platforms::detail::KaironAsyncClient;
using MoveRecord = pilot_deck::RobotAsyncRequestPromiseResult<actions::MoveAction>;
using SweepRecord = pilot_deck::RobotAsyncRequestPromiseResult<actions::SweepMoveAction>;
namespace motion = features::motion_planner;

} // namespace

MotionOperations::RequestFuture<actions::MoveAction> MotionOperations::moveTo(const std::vector<Location>& points,
                                                                              const MoveOptions& options)
{
    return requests_.call<MoveRecord>(&Client::moveTo, points, options);
}

// A call through a member pointer gets no default arguments, so the options have to be spelled
// out; moveBy() offers its caller no choice of them.
MotionOperations::RequestFuture<actions::MoveAction> MotionOperations::moveBy(const core::Direction& direction)
{
    return requests_.call<MoveRecord>(&Client::moveBy, direction, MoveOptions{});
}

MotionOperations::RequestFuture<actions::MoveAction> MotionOperations::moveByTheta(float theta)
{
    return requests_.call<MoveRecord>(&Client::moveByTheta, theta, MoveOptions{});
}

MotionOperations::RequestFuture<actions::MoveAction> MotionOperations::rotateTo(const core::Rotation& orientation)
{
    return requests_.call<MoveRecord>(&Client::rotateTo, orientation, motion::RotateActionOptions{});
}

MotionOperations::RequestFuture<actions::MoveAction> MotionOperations::rotate(const core::Rotation& rotation)
{
    return requests_.call<MoveRecord>(&Client::rotate, rotation, motion::RotateActionOptions{});
}

MotionOperations::RequestFuture<actions::MoveAction> MotionOperations::backHome()
{
    return requests_.call<MoveRecord>(&Client::backHome);
}

MotionOperations::RequestFuture<actions::MoveAction> MotionOperations::getCurrentAction()
{
    return requests_.call<MoveRecord>(&Client::getCurrentAction);
}

// Must not run on the robot client's IO thread: that thread delivers the answer awaited here, so
// the wait could only time out.
void MotionOperations::cancelCurrentAction()
{
    try {
        const auto current = getCurrentAction();
        // Not running: waiting on the empty future fails, and that is logged below.
        if (!readyWithin(current, std::chrono::milliseconds(1000)))
            return;
        // get() rethrows what a failed request stored, such as the ConnectionLostException of a
        // call between connections, which is why it sits inside the try block. A timeout has
        // already returned above, with nothing cancelled and nothing logged.
        const MoveRecord record = current.get();
        // An error code other than 0 or an action that is not valid leaves nothing to cancel, and
        // the method ends without a log entry.
        if (record.errorCode == 0 && record.result.checkActionValid())
            record.result.cancel();
    } catch (const system::detail::ExceptionBase& e) {
        log_.error("failed to cancel current action: %s", e.message().c_str());
    } catch (const std::exception& e) {
        log_.error("failed to cancel current action: %s", e.what());
    }
}

// The sweep operations ask for a SweepRecord, for which PromiseValue wraps the action built from a
// MoveActionInfo in a SweepMoveAction.
MotionOperations::RequestFuture<actions::SweepMoveAction> MotionOperations::startRegionSweep(
    const features::SweepMotionOptions& options)
{
    return requests_.call<SweepRecord>(&Client::startRegionSweep, options);
}

MotionOperations::RequestFuture<actions::SweepMoveAction> MotionOperations::startSweep()
{
    return requests_.call<SweepRecord>(&Client::startSweep);
}

MotionOperations::RequestFuture<actions::SweepMoveAction> MotionOperations::sweepSpot(const Location& point)
{
    return requests_.call<SweepRecord>(&Client::sweepSpot, point);
}

MotionOperations::RequestFuture<actions::SweepMoveAction> MotionOperations::startFollowPathSweep(const Path& path)
{
    return requests_.call<SweepRecord>(&Client::startFollowPathSweep, path);
}

// No request record here: the future holds the plain list, so a failed request reaches the caller
// as an exception from get(), not as an error code.
MotionOperations::Future<std::vector<std::string>> MotionOperations::enumSupportedMotionStrategies()
{
    return requests_.call<std::vector<std::string>>(&Client::enumSupportedMotionStrategies);
}

MotionOperations::RequestFuture<actions::MoveAction> MotionOperations::recoverLocalization(
    const RectangleF& area, const motion::RecoverLocalizationOptions& options)
{
    return requests_.call<MoveRecord>(&Client::recoverLocalization, area, options);
}

MotionOperations::RequestFuture<actions::MoveAction> MotionOperations::enterElevator(const std::string& elevatorId)
{
    return requests_.call<MoveRecord>(&Client::enterElevator, elevatorId, motion::EnterElevatorActionOptions{});
}

MotionOperations::RequestFuture<actions::MoveAction> MotionOperations::leaveElevator(const std::string& elevatorId,
                                                                                     const Location& target)
{
    return requests_.call<MoveRecord>(&Client::leaveElevator, elevatorId, target, motion::LeaveElevatorActionOptions{});
}

} // namespace vemo::robot_platforms::kairon::ctrl
