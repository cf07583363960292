// The motion-planner feature over a robot command client (TCP or REST): each
// operation is one request of the client, waited for on the calling thread;
// moves turn the robot's record of the started action into an action handle
// bound to the same client, so the action outlives the planner. Calls may come
// from several threads at once; never call one on the client's completion
// thread (it is refused there).
#pragma once

#include "actions/move_action.h"
#include "actions/velocity_control_move_action.h"
#include "features/detail/motion_planner_impl.h"
#include "robot_platforms/detail/kairon_async_client.h"

#include <boost/shared_ptr.hpp>

#include <chrono>

namespace vemo::robot_platforms::detail {

class KaironMotionPlannerImpl : public features::detail::MotionPlannerImpl {
public:
    static constexpr std::chrono::milliseconds defaultCallTimeout{30000};

    // Nothing is sent. Every request waits at most `callTimeout` for its
    // answer (tests shorten it).
    explicit KaironMotionPlannerImpl(boost::shared_ptr<KaironAsyncClient> client,
                                     std::chrono::milliseconds callTimeout = defaultCallTimeout);

    bool start() override { return true; }
    bool stop() override { return true; }

    MoveAction goHome(const features::motion_planner::GoHomeOptions& options) override;
    // One location goes out as a list of one, through the list overload.
    MoveAction moveTo(const core::Location& location, const features::motion_planner::MoveOptions& options) override;
    MoveAction moveTo(const std::vector<core::Location>& locations,
                      const features::motion_planner::MoveOptions& options) override;
    MoveAction moveBy(float theta, const features::motion_planner::MoveOptions& options) override;
    MoveAction moveBy(const core::Direction& direction, const features::motion_planner::MoveOptions& options) override;
    // The short overloads pass default options through the full ones.
    MoveAction moveBy(const core::Direction& direction) override;
    MoveAction rotateTo(const core::Rotation& orientation,
                        const features::motion_planner::RotateActionOptions& options) override;
    MoveAction rotateTo(const core::Rotation& orientation) override;
    MoveAction rotate(const core::Rotation& rotation,
                      const features::motion_planner::RotateActionOptions& options) override;
    MoveAction rotate(const core::Rotation& rotation) override;
    MoveAction recoverLocalization(const core::RectangleF& area,
                                   const features::motion_planner::RecoverLocalizationOptions& options) override;
    MoveAction recoverLocalizationByDock() override;
    // OperationFailException when the robot answers with an action that is
    // not velocity-controlled: the handle would have nothing to drive.
    VelocityControlMoveAction velocityControl(features::motion_planner::VelocityControlFlag flag) override;
    MoveAction getCurrentAction() override;
    Path searchPath(const core::Location& target, int timeout) override;
    features::motion_planner::RemotePathFinderResult searchPathByRemote(
        const core::Location& begin, const core::Location& end,
        const features::motion_planner::RemotePathFinderResource& resource) override;
    bool cancelRemotePathFinder() override;
    std::vector<std::string> enumSupportedMotionStrategies() override;
    bool setPrivateConfig(const std::string& id) override;
    std::string getPrivateConfig() override;
    std::vector<std::string> getElevatorIdList() override;
    std::vector<core::Pose> getElevatorSchedulingPoses(const std::string& elevatorId,
                                                       features::motion_planner::ElevatorDoor door) override;
    features::motion_planner::PositionalRelationToElevator getPoseRelationToElevator(
        const std::string& elevatorId, features::motion_planner::PoseToElevatorCalcFlag flag) override;
    MoveAction enterElevator(const std::string& elevatorId,
                             const features::motion_planner::EnterElevatorActionOptions& options) override;
    MoveAction enterElevator(const std::string& elevatorId) override;
    MoveAction leaveElevator(const std::string& elevatorId, const core::Location& target,
                             const features::motion_planner::LeaveElevatorActionOptions& options) override;
    MoveAction leaveElevator(const std::string& elevatorId, const core::Location& target) override;
    MoveAction moveToTag(const core::VisualTagPose& tagPose,
                         const boost::optional<core::Pose>& targetPoseToTag) override;
    MoveAction backupAfterMoveToTag(const features::motion_planner::BackFromTagOptions& options) override;
    bool searchElevatorPath(const std::string& elevatorId, int timeout) override;
    std::vector<core::Location> doTaskDispatch(boost::optional<core::Location>& startPoint,
                                               std::vector<core::Location> passPoints,
                                               boost::optional<core::Location>& endPoint) override;
    bool checkOccupied(const core::Pose& pose, CheckOccupiedKinds kinds) override;

    // The robot's last `count` track points; not part of the feature's interface.
    Path getRobotTrack(int count);

private:
    // Starts one action-creating request and makes the handle of its answer.
    MoveAction startAction(boost::function<void(KaironCallback<objects::MoveActionInfo>)> request);

    boost::shared_ptr<KaironAsyncClient> client_;
    std::chrono::milliseconds callTimeout_;
};

} // namespace vemo::robot_platforms::detail
