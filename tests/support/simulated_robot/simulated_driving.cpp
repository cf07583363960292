/*
 * Translates motion requests into calls on the shared motion model and encodes what the model
 * returns. Moves and turns reply with the action they start, and the status, path and cancel words
 * then refer to an action by the id in the request. No motion state is kept here, only references
 * to the model and to the artifacts, which are asked for the home pose. Both must outlive the
 * registered handlers.
 */
#include "support/simulated_robot/simulated_driving.h"

#include "support/simulated_robot/simulated_replies.h"

#include "core/direction.h"
#include "core/pi.h"
#include "core/rectangle.h"
#include "core/rotation.h"
#include "core/visual_tag_pose.h"
#include "features/motion_planner/path.h"
#include "features/motion_planner/path_json.h"
#include "robot_platforms/detail/kairon_action_commands.h"
#include "robot_platforms/detail/kairon_location_commands.h"
#include "robot_platforms/detail/kairon_sweep_commands.h"

#include <cmath>
#include <vector>

namespace pilotdeck::test {
namespace {

namespace action_rows = vemo::robot_platforms::detail::action_commands;
namespace location_rows = vemo::robot_platforms::detail::location_commands;
namespace sweep_rows = vemo::robot_platforms::detail::sweep_commands;
using vemo::core::Location;
using vemo::core::Pose;
using vemo::core::pi;
using vemo::robot_platforms::detail::fromJsonEntry;

// Headings this close to the axis count as straight ahead or behind.
constexpr double onAxis = 0.1;

// Drops the heading, because the model takes the points of a move and its final yaw separately.
Location locationOf(const Pose& pose)
{
    Location location;
    location.x = pose.x;
    location.y = pose.y;
    return location;
}

// JsonCpp reads a missing id as 0 and raises an error for a negative one.
uint32_t idOf(const Json::Value& args)
{
    return args["id"].asUInt();
}

} // namespace

SimulatedDriving::SimulatedDriving(SimulatedMotion& motion, const SimulatedArtifacts& artifacts)
    : motion_(motion), artifacts_(artifacts)
{
}

void SimulatedDriving::serve(FakeRobot& robot)
{
    serveMoves(robot);
    serveActions(robot);
}

SimulatedMotion::ActionInfo SimulatedDriving::moveByHeading(double theta)
{
    // remainder() folds the heading into -pi to pi, so 6.2 becomes about -0.08 and counts as
    // straight ahead. The size decides what to do, the sign only which way to turn.
    const double off = std::fabs(std::remainder(theta, 2 * pi));
    // Turning and driving are chosen separately. A heading of pi/4 gives a step ahead with a left
    // turn, 3pi/4 a step back with a left turn, and pi a step back with no turn.
    const double turn = off > onAxis && off < pi - onAxis ? std::copysign(turnStep, std::remainder(theta, 2 * pi)) : 0;
    // Within 0.1 of directly sideways the robot turns on the spot: -pi/2 gives no distance and a
    // turn of -0.2.
    const double metres = off < pi / 2 - onAxis ? step : off > pi / 2 + onAxis ? -step : 0;
    return motion_.moveBy(metres, turn);
}

void SimulatedDriving::serveMoves(FakeRobot& robot)
{
    answer(robot, location_rows::getPose.word, [this](const Json::Value&) { return resultOf(motion_.pose()); });
    answer(robot, location_rows::getLocation.word,
           [this](const Json::Value&) { return resultOf(locationOf(motion_.pose())); });
    answer(robot, location_rows::setPose.word, [this](const Json::Value& args) {
        motion_.setPose(fromJsonEntry<Pose>(args));
        return Json::Value(true);
    });
    // One word for both rows: a direction code or a heading.
    answer(robot, action_rows::moveBy.word, [this](const Json::Value& args) {
        // Tested first, so a heading wins if a request has both members.
        if (args.isMember("theta"))
            return resultOf(moveByHeading(args["theta"].asDouble()));
        // A code without a case of its own moves a step ahead.
        switch (args["direction"].asInt()) {
        case vemo::core::Direction::Backward: return resultOf(motion_.moveBy(-step, 0));
        case vemo::core::Direction::TurnRight: return resultOf(motion_.moveBy(0, -turnStep));
        case vemo::core::Direction::TurnLeft: return resultOf(motion_.moveBy(0, turnStep));
        default: return resultOf(motion_.moveBy(step, 0));
        }
    });
    answer(robot, action_rows::moveTo.word, [this](const Json::Value& args) {
        const auto points = argument<std::vector<Location>>(args, "points");
        // An absent yaw has to stay unset: read as a number it would be 0, which is a heading like
        // any other.
        const boost::optional<double> yaw = args.isMember("yaw") ? boost::optional<double>(args["yaw"].asDouble())
                                                                 : boost::none;
        return resultOf(motion_.moveTo(points, yaw));
    });
    answer(robot, action_rows::rotate.word,
           [this](const Json::Value& args) { return resultOf(motion_.rotateBy(args["angle"].asDouble())); });
    answer(robot, action_rows::rotateTo.word,
           [this](const Json::Value& args) { return resultOf(motion_.rotateTo(args["angle"].asDouble())); });
    answer(robot, action_rows::velocityControl.word,
           [this](const Json::Value&) { return resultOf(motion_.velocityControl()); });
    // The speeds apply to the action named by the id. When the model doesn't accept them, the
    // sender gets an error instead of an acknowledgement.
    answer(robot, action_rows::setVelocity.word, [this](const Json::Value& args) {
        const bool driven = motion_.setVelocity(idOf(args), args["vx"].asDouble(), args["omega"].asDouble());
        return driven ? done() : robotError("invalid_arguments");
    });
    answer(robot, action_rows::moveToTag.word, [this](const Json::Value& args) {
        const Pose tag = argument<vemo::core::VisualTagPose>(args, "tagPose").pose;
        return resultOf(motion_.moveTo({locationOf(tag)}, tag.yaw));
    });
    // Relocalising finds the robot in the middle of the area it is given.
    answer(robot, action_rows::recoverLocalization.word, [this](const Json::Value& args) {
        const auto area = argument<vemo::core::RectangleF>(args, "area");
        // Starts from the current pose so that the heading survives; only the position changes. An
        // area at (-3, 1), 4 wide and 2 high, puts the robot at (-1, 2). The pose is set before
        // the action starts, so the action begins from the new place.
        Pose found = motion_.pose();
        found.x = area.x + area.width / 2;
        found.y = area.y + area.height / 2;
        motion_.setPose(found);
        return resultOf(motion_.moveTo({}, boost::none, "RecoverLocalizationAction", 8));
    });
    // With no points there is nowhere to drive; the call only starts an action under this name.
    // Leaving, by contrast, drives to the target sent.
    answer(robot, action_rows::enterElevator.word, [this](const Json::Value&) {
        return resultOf(motion_.moveTo({}, boost::none, "EnterElevatorAction", 14));
    });
    answer(robot, action_rows::leaveElevator.word, [this](const Json::Value& args) {
        return resultOf(motion_.moveTo({argument<Location>(args, "target")}, boost::none, "LeaveElevatorAction", 15));
    });
    answer(robot, sweep_rows::backHome.word, [this](const Json::Value&) {
        // Looked up at each request, so a home pose or dock changed since the last trip is used.
        // The robot also takes on the home's yaw on arrival.
        const Pose home = artifacts_.home();
        return resultOf(motion_.moveTo({locationOf(home)}, home.yaw, "BackHomeAction", 3));
    });
}

void SimulatedDriving::serveActions(FakeRobot& robot)
{
    answer(robot, action_rows::getCurrentAction.word,
           [this](const Json::Value&) { return resultOf(motion_.currentAction()); });
    answer(robot, action_rows::getActionStatus.word,
           [this](const Json::Value& args) { return resultOf(motion_.status(idOf(args))); });
    // The reply is the same whatever the id, so it doesn't tell whether an action was stopped.
    answer(robot, action_rows::cancelAction.word, [this](const Json::Value& args) {
        motion_.cancel(idOf(args));
        return done();
    });
    using vemo::features::motion_planner::Path;
    // Wrapping the model's result in Path selects the path encoding for the reply; the milestones
    // below go the same way.
    answer(robot, action_rows::getRemainingPath.word,
           [this](const Json::Value& args) { return resultOf(Path(motion_.remainingPath(idOf(args)))); });
    answer(robot, action_rows::getRemainingMilestones.word,
           [this](const Json::Value& args) { return resultOf(Path(motion_.remainingMilestones(idOf(args)))); });
}

} // namespace pilotdeck::test
