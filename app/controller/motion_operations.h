// The motion commands of the user interface and the plug-ins: moves and
// rotations, going home, the current action and its cancelling, sweeps,
// localisation recovery and elevators. Any thread; the concrete controller
// owns it and answers these operations through it.
#pragma once

#include "actions/move_action.h"
#include "actions/sweep_move_action.h"
#include "controller/robot_request_sender.h"
#include "host_api/controller/controller.h"
#include "system/util/logger.h"

#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {

class MotionOperations {
public:
    template <typename T>
    using Future = Controller::Future<T>;
    template <typename X>
    using RequestFuture = Controller::RequestFuture<X>;
    using Location = Controller::Location;
    using MoveOptions = Controller::MoveOptions;
    using Path = Controller::Path;
    using RectangleF = Controller::RectangleF;

    // log: the controller's, which outlives this object.
    MotionOperations(const RobotRequestSender& requests, const system::util::Logger& log)
        : requests_(requests), log_(log)
    {
    }

    RequestFuture<actions::MoveAction> moveTo(const std::vector<Location>& points, const MoveOptions& options);
    RequestFuture<actions::MoveAction> moveBy(const core::Direction& direction);
    RequestFuture<actions::MoveAction> moveByTheta(float theta);
    RequestFuture<actions::MoveAction> rotateTo(const core::Rotation& orientation);
    RequestFuture<actions::MoveAction> rotate(const core::Rotation& rotation);
    RequestFuture<actions::MoveAction> backHome();
    RequestFuture<actions::MoveAction> getCurrentAction();
    // Cancels the robot's current action if it runs one; blocks up to 1 s for
    // the answer, and logs what fails instead of throwing.
    void cancelCurrentAction();
    RequestFuture<actions::SweepMoveAction> startRegionSweep(const features::SweepMotionOptions& options);
    RequestFuture<actions::SweepMoveAction> startSweep();
    RequestFuture<actions::SweepMoveAction> sweepSpot(const Location& point);
    RequestFuture<actions::SweepMoveAction> startFollowPathSweep(const Path& path);
    Future<std::vector<std::string>> enumSupportedMotionStrategies();
    RequestFuture<actions::MoveAction> recoverLocalization(
        const RectangleF& area, const features::motion_planner::RecoverLocalizationOptions& options);
    RequestFuture<actions::MoveAction> enterElevator(const std::string& elevatorId);
    RequestFuture<actions::MoveAction> leaveElevator(const std::string& elevatorId, const Location& target);

private:
    const RobotRequestSender& requests_;
    const system::util::Logger& log_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
