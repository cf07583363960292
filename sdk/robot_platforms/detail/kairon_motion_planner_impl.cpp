/*
 * Turns planner calls into client requests: boost::bind packs the arguments with the shared
 * client, leaves _1 open for the completion callback, and invokeSync runs the result and waits for
 * the answer. Two routes lead there. Moves go through startAction, which expects a MoveActionInfo
 * and builds a handle from it; queries and settings call invokeSync directly with the type they
 * return. client_ and callTimeout_ are set at construction and not changed afterwards, so calls
 * share no changing state here and need no particular order.
 */
#include "robot_platforms/detail/kairon_motion_planner_impl.h"

#include "features/system_resource/kairon_private_config.h"
#include "robot_platforms/detail/action_factory.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/detail/objects/move_action_info.h"
#include "robot_platforms/sdk_exceptions.h"

#include <boost/bind/bind.hpp>

namespace vemo::robot_platforms::detail {

using boost::placeholders::_1;
using core::Location;
using core::Pose;
using MoveAction = actions::MoveAction;
namespace mp = features::motion_planner;
namespace sr = features::system_resource;
using sr::motionStrategyConfig;

// The client pointer is taken by value and moved into the member, so the planner becomes one of
// its owners and the caller may drop its own pointer.
KaironMotionPlannerImpl::KaironMotionPlannerImpl(boost::shared_ptr<KaironAsyncClient> client,
                                                 std::chrono::milliseconds callTimeout)
    : client_(std::move(client)), callTimeout_(callTimeout)
{
}

// The functor passed in is complete except for its callback, which invokeSync supplies. A new move
// operation needs only to bind its client method in this form to get the same timeout and handle
// creation as the others.
MoveAction KaironMotionPlannerImpl::startAction(
    boost::function<void(KaironCallback<objects::MoveActionInfo>)> request)
{
    // The request runs to its answer before createActionFromInfo is entered, so when the wait
    // throws, no handle is made. client_ goes along because the handle sends its own later
    // requests through it.
    return createActionFromInfo(client_, invokeSync<objects::MoveActionInfo>(callTimeout_, std::move(request)));
}

MoveAction KaironMotionPlannerImpl::goHome(const mp::GoHomeOptions& options)
{
    // bind stores copies of client_ and options, not references, so the functor stays valid even
    // if it is kept longer than the caller's arguments live. The other requests below rely on the
    // same copying.
    return startAction(boost::bind(&KaironAsyncClient::backHomeWithOptions, client_, options, _1));
}

MoveAction KaironMotionPlannerImpl::moveTo(const Location& location, const mp::MoveOptions& options)
{
    // The braces build a one-element vector, which selects the list overload. Passing `location`
    // itself would call this same method again without end.
    return moveTo(std::vector<Location>{location}, options);
}

MoveAction KaironMotionPlannerImpl::moveTo(const std::vector<Location>& locations, const mp::MoveOptions& options)
{
    // The whole list travels in one request and yields one action. An empty list is not filtered
    // out here; it is sent like any other.
    return startAction(boost::bind(&KaironAsyncClient::moveTo, client_, locations, options, _1));
}

MoveAction KaironMotionPlannerImpl::moveBy(float theta, const mp::MoveOptions& options)
{
    // The angle form is bound to a client method of its own, moveByTheta, while the direction form
    // below uses moveBy.
    return startAction(boost::bind(&KaironAsyncClient::moveByTheta, client_, theta, options, _1));
}

MoveAction KaironMotionPlannerImpl::moveBy(const core::Direction& direction, const mp::MoveOptions& options)
{
    return startAction(boost::bind(&KaironAsyncClient::moveBy, client_, direction, options, _1));
}

MoveAction KaironMotionPlannerImpl::moveBy(const core::Direction& direction)
{
    // The explicit MoveOptions() makes the call match the two-argument overload, so the request is
    // built in one place only.
    return moveBy(direction, mp::MoveOptions());
}

MoveAction KaironMotionPlannerImpl::rotateTo(const core::Rotation& orientation, const mp::RotateActionOptions& options)
{
    return startAction(boost::bind(&KaironAsyncClient::rotateTo, client_, orientation, options, _1));
}

MoveAction KaironMotionPlannerImpl::rotateTo(const core::Rotation& orientation)
{
    return rotateTo(orientation, mp::RotateActionOptions());
}

MoveAction KaironMotionPlannerImpl::rotate(const core::Rotation& rotation, const mp::RotateActionOptions& options)
{
    // Takes the same argument types as rotateTo, so the bound client method is the only
    // difference; mixing up the two would still compile.
    return startAction(boost::bind(&KaironAsyncClient::rotate, client_, rotation, options, _1));
}

MoveAction KaironMotionPlannerImpl::rotate(const core::Rotation& rotation)
{
    return rotate(rotation, mp::RotateActionOptions());
}

MoveAction KaironMotionPlannerImpl::recoverLocalization(const core::RectangleF& area,
                                                        const mp::RecoverLocalizationOptions& options)
{
    return startAction(boost::bind(&KaironAsyncClient::recoverLocalization, client_, area, options, _1));
}

MoveAction KaironMotionPlannerImpl::recoverLocalizationByDock()
{
    return startAction(boost::bind(&KaironAsyncClient::recoverLocalizationByDock, client_, _1));
}

actions::VelocityControlMoveAction KaironMotionPlannerImpl::velocityControl(mp::VelocityControlFlag flag)
{
    // startAction returns the general handle; fromAction narrows it to the velocity-controlled
    // kind and leaves a null handle when the action is of another kind.
    const auto action = actions::VelocityControlMoveAction::fromAction(
        startAction(boost::bind(&KaironAsyncClient::velocityControl, client_, flag, _1)));
    // Tested before returning, so the caller never receives a null handle. The robot has already
    // answered by this point, and throwing sends it no cancel request.
    if (action.isNull())
        throw OperationFailException("the robot started no velocity-controlled action");
    return action;
}

MoveAction KaironMotionPlannerImpl::getCurrentAction()
{
    // The reply has the same MoveActionInfo form as that of a newly started move, so startAction
    // can build this handle too.
    return startAction(boost::bind(&KaironAsyncClient::getCurrentAction, client_, _1));
}

mp::Path KaironMotionPlannerImpl::searchPath(const Location& target, int timeout)
{
    // Two limits apply: `timeout` is only data handed to the client's search, while callTimeout_
    // bounds the wait on this thread. A search allowed more time than callTimeout_ still ends here
    // when callTimeout_ passes.
    return invokeSync<Path>(callTimeout_, boost::bind(&KaironAsyncClient::searchPath, client_, target, timeout, _1));
}

mp::RemotePathFinderResult KaironMotionPlannerImpl::searchPathByRemote(const Location& begin, const Location& end,
                                                                       const mp::RemotePathFinderResource& resource)
{
    // If the wait runs out, the exception leaves directly; cancelRemotePathFinder is a separate
    // request that the caller has to make.
    return invokeSync<mp::RemotePathFinderResult>(
        callTimeout_, boost::bind(&KaironAsyncClient::searchPathByRemote, client_, begin, end, resource, _1));
}

bool KaironMotionPlannerImpl::cancelRemotePathFinder()
{
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::cancelRemotePathFinder, client_, _1));
}

std::vector<std::string> KaironMotionPlannerImpl::enumSupportedMotionStrategies()
{
    return invokeSync<std::vector<std::string>>(
        callTimeout_, boost::bind(&KaironAsyncClient::enumSupportedMotionStrategies, client_, _1));
}

bool KaironMotionPlannerImpl::setPrivateConfig(const std::string& id)
{
    // Stored under motionStrategyConfig, the key getPrivateConfig reads, so both methods must keep
    // using the same constant. Json::Value() is a JSON null: the id alone carries the choice.
    const sr::KaironPrivateConfig config{motionStrategyConfig, id, Json::Value()};
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::setPrivateConfig, client_, config, _1));
}

std::string KaironMotionPlannerImpl::getPrivateConfig()
{
    const sr::KaironPrivateConfig config = invokeSync<sr::KaironPrivateConfig>(
        callTimeout_, boost::bind(&KaironAsyncClient::getPrivateConfig, client_, motionStrategyConfig, _1));
    // An empty id is reported as "default", so callers always get a name. The translation works in
    // this direction only: setPrivateConfig sends the id it is given unchanged.
    return config.id.empty() ? "default" : config.id;
}

std::vector<std::string> KaironMotionPlannerImpl::getElevatorIdList()
{
    return invokeSync<std::vector<std::string>>(callTimeout_,
                                                boost::bind(&KaironAsyncClient::getElevatorIdList, client_, _1));
}

std::vector<Pose> KaironMotionPlannerImpl::getElevatorSchedulingPoses(const std::string& elevatorId,
                                                                      mp::ElevatorDoor door)
{
    return invokeSync<std::vector<Pose>>(
        callTimeout_, boost::bind(&KaironAsyncClient::getElevatorSchedulingPoses, client_, elevatorId, door, _1));
}

mp::PositionalRelationToElevator KaironMotionPlannerImpl::getPoseRelationToElevator(const std::string& elevatorId,
                                                                                    mp::PoseToElevatorCalcFlag flag)
{
    return invokeSync<mp::PositionalRelationToElevator>(
        callTimeout_, boost::bind(&KaironAsyncClient::getPoseRelationToElevator, client_, elevatorId, flag, _1));
}

MoveAction KaironMotionPlannerImpl::enterElevator(const std::string& elevatorId,
                                                  const mp::EnterElevatorActionOptions& options)
{
    return startAction(boost::bind(&KaironAsyncClient::enterElevator, client_, elevatorId, options, _1));
}

MoveAction KaironMotionPlannerImpl::enterElevator(const std::string& elevatorId)
{
    return enterElevator(elevatorId, mp::EnterElevatorActionOptions());
}

MoveAction KaironMotionPlannerImpl::leaveElevator(const std::string& elevatorId, const Location& target,
                                                  const mp::LeaveElevatorActionOptions& options)
{
    return startAction(boost::bind(&KaironAsyncClient::leaveElevator, client_, elevatorId, target, options, _1));
}

MoveAction KaironMotionPlannerImpl::leaveElevator(const std::string& elevatorId, const Location& target)
{
    return leaveElevator(elevatorId, target, mp::LeaveElevatorActionOptions());
}

MoveAction KaironMotionPlannerImpl::moveToTag(const core::VisualTagPose& tagPose,
                                              const boost::optional<Pose>& targetPoseToTag)
{
    // An empty targetPoseToTag is passed on as empty; no default pose is filled in at this level.
    return startAction(boost::bind(&KaironAsyncClient::moveToTag, client_, tagPose, targetPoseToTag, _1));
}

MoveAction KaironMotionPlannerImpl::backupAfterMoveToTag(const mp::BackFromTagOptions& options)
{
    return startAction(boost::bind(&KaironAsyncClient::backupAfterMoveToTag, client_, options, _1));
}

bool KaironMotionPlannerImpl::searchElevatorPath(const std::string& elevatorId, int timeout)
{
    return invokeSync<bool>(callTimeout_,
                            boost::bind(&KaironAsyncClient::searchElevatorPath, client_, elevatorId, timeout, _1));
}

std::vector<Location> KaironMotionPlannerImpl::doTaskDispatch(boost::optional<Location>& startPoint,
                                                              std::vector<Location> passPoints,
                                                              boost::optional<Location>& endPoint)
{
    // bind copies both optionals and the list, so although startPoint and endPoint are non-const
    // references, the caller's objects are left as they were. The result comes back only through
    // the returned vector.
    return invokeSync<std::vector<Location>>(
        callTimeout_, boost::bind(&KaironAsyncClient::doTaskDispatch, client_, startPoint, passPoints, endPoint, _1));
}

bool KaironMotionPlannerImpl::checkOccupied(const Pose& pose, CheckOccupiedKinds kinds)
{
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::checkOccupied, client_, pose, kinds, _1));
}

mp::Path KaironMotionPlannerImpl::getRobotTrack(int count)
{
    return invokeSync<Path>(callTimeout_, boost::bind(&KaironAsyncClient::getRobotTrack, client_, count, _1));
}

} // namespace vemo::robot_platforms::detail
