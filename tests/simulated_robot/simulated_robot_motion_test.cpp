// The simulated robot driven by the SDK's client over its socket, on a clock
// the test steps: motion commands move it, walls stop it, and its own lap
// waits while a command drives it.
#include "support/connected_client.h"
#include "support/simulated_robot/simulated_robot.h"

#include "core/action_status.h"
#include "core/direction.h"
#include "core/location.h"
#include "core/pi.h"
#include "core/pose.h"
#include "features/motion_planner/move_options.h"
#include "features/motion_planner/path.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/detail/objects/move_action_info.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

namespace pilotdeck::test {
namespace {

using vemo::core::Location;
using vemo::core::Pose;
using vemo::core::pi;
using vemo::robot_platforms::detail::invokeSync;
using vemo::robot_platforms::detail::objects::MoveActionInfo;
using Options = vemo::features::motion_planner::MoveOptions;

constexpr int replyTimeoutMs = 5000;

// A robot whose time stands still until wait() moves it on, so twenty seconds of driving cost the
// test no real time and positions can be checked to fractions of a millimetre.
struct SteppedRobot {
    // The clock reads `seconds` through `this`, so that member has to exist before the robot does,
    // and the client needs the port of a robot already built. The declaration order below provides
    // both; on destruction the client's reference goes first and the clock last.
    SteppedRobot() : robot(0, "SIM-MOTION", [this] { return seconds.load(); }), client(connectedClient(robot.port()))
    {
    }

    Pose pose() { return invokeSync<Pose>([&](auto done) { client->getPose(done); }, replyTimeoutMs); }
    int status(uint32_t id)
    {
        // The tests compare plain numbers: 1 is under way, 2 reached, 4 stopped by a wall or taken
        // over, 5 cancelled.
        return static_cast<int>(
            invokeSync<vemo::core::ActionStatus>([&](auto done) { client->getActionStatus(id, done); }, replyTimeoutMs));
    }
    MoveActionInfo moveTo(double x, double y)
    {
        Location target;
        target.x = x;
        target.y = y;
        return invokeSync<MoveActionInfo>(
            [&](auto done) { client->moveTo(std::vector<Location>{target}, Options(), done); }, replyTimeoutMs);
    }
    MoveActionInfo moveBy(vemo::core::Direction direction)
    {
        return invokeSync<MoveActionInfo>([&](auto done) { client->moveBy(direction, Options(), done); },
                                          replyTimeoutMs);
    }
    MoveActionInfo moveByTheta(float theta)
    {
        return invokeSync<MoveActionInfo>([&](auto done) { client->moveByTheta(theta, Options(), done); },
                                          replyTimeoutMs);
    }
    MoveActionInfo currentAction()
    {
        return invokeSync<MoveActionInfo>([&](auto done) { client->getCurrentAction(done); }, replyTimeoutMs);
    }
    void cancel(uint32_t id)
    {
        invokeSync<void>([&](auto done) { client->cancelAction(id, done); }, replyTimeoutMs);
    }
    // With milestones it returns the points the robot was sent to, without them the way it
    // planned, doorways included. A null path becomes an empty list.
    std::vector<Location> remaining(uint32_t id, bool milestones)
    {
        using Path = vemo::features::motion_planner::Path;
        const Path path = invokeSync<Path>(
            [&](auto done) {
                milestones ? client->getRemainingMilestones(id, done) : client->getRemainingPath(id, done);
            },
            replyTimeoutMs);
        return path.isNull() ? std::vector<Location>() : path.getPoints();
    }
    // The load and the store are two steps, which is enough because only the test thread moves the
    // clock.
    void wait(double more) { seconds = seconds.load() + more; }

    // Atomic because the robot may read the time while it serves its socket on another thread.
    // Keep it declared ahead of the robot.
    std::atomic<double> seconds{0};
    SimulatedRobot robot;
    boost::shared_ptr<vemo::robot_platforms::detail::KaironTcpClient> client;
};

// On the ellipse the robot laps: centre (-1, 1.2), half-axes 1.8 and 1.
double offLap(const Pose& pose)
{
    // Zero on the ellipse, negative inside, positive outside, in shares of the half-axes and not
    // in metres: (0.8, 1.2) gives 1.8 / 1.8 - 1 = 0, the centre gives -1.
    return std::hypot((pose.x + 1) / 1.8, (pose.y - 1.2) / 1.0) - 1;
}

TEST(SimulatedRobotMotion, moves_where_it_is_sent_and_a_wall_stops_it)
{
    SteppedRobot robot;
    const MoveActionInfo toWest = robot.moveTo(-2, 2);
    // Id 0 means no action, as currentAction() shows when nothing runs.
    EXPECT_NE(toWest.id, 0u);
    EXPECT_EQ(robot.status(toWest.id), 1) << "under way";
    // Far longer than the drive takes; once there, the robot stays for the checks below.
    robot.wait(20);
    EXPECT_EQ(robot.status(toWest.id), 2) << "reached";
    const Pose reached = robot.pose();
    EXPECT_NEAR(reached.x, -2, 1e-6);
    EXPECT_NEAR(reached.y, 2, 1e-6);

    // An arrow key's step ahead, then a turn.
    robot.moveBy(vemo::core::Direction::Forward);
    robot.wait(1);
    const Pose stepped = robot.pose();
    EXPECT_NEAR(std::hypot(stepped.x - reached.x, stepped.y - reached.y), 0.2, 1e-6);
    // The step must follow the heading the robot arrived with, not an axis of the room.
    EXPECT_NEAR(std::atan2(stepped.y - reached.y, stepped.x - reached.x), reached.yaw, 1e-6);
    // The angle is not the amount turned: this one turns the robot 0.2 rad on the spot, while the
    // theta of 0 used further down moves it 0.2 m.
    robot.moveByTheta(1.5607964f);
    robot.wait(1);
    const Pose turned = robot.pose();
    // The remainder keeps the difference at 0.2 even when the turn crosses the jump from pi to
    // -pi.
    EXPECT_NEAR(std::remainder(turned.yaw - stepped.yaw, 2 * pi), 0.2, 1e-6);
    EXPECT_NEAR(turned.x, stepped.x, 1e-9);

    // East through the room: the outer wall at x 4 stops its body short. The
    // target travels rounded to the centimetre, so the way is all but level.
    const MoveActionInfo throughWall = robot.moveTo(6, turned.y);
    robot.wait(20);
    EXPECT_EQ(robot.status(throughWall.id), 4) << "stopped";
    const Pose stopped = robot.pose();
    // The position is the robot's centre, which stays 0.25 m off the wall, at x 3.75.
    EXPECT_NEAR(stopped.x, 4 - 0.25, 1e-3);
    EXPECT_NEAR(stopped.y, turned.y, 0.01);
    // Pressed against it, a step ahead goes nowhere.
    const MoveActionInfo intoWall = robot.moveBy(vemo::core::Direction::Forward);
    robot.wait(1);
    EXPECT_EQ(robot.status(intoWall.id), 4);
    EXPECT_NEAR(robot.pose().x, stopped.x, 1e-9);
}

TEST(SimulatedRobotMotion, drives_round_an_inner_wall_and_tells_its_way_apart_from_where_it_was_sent)
{
    SteppedRobot robot;
    // Starts from a known spot, since the planned way depends on where the robot stands.
    robot.moveTo(-2, 2);
    robot.wait(20);
    // From the large part to the east part, whose wall stands in the straight way.
    const MoveActionInfo east = robot.moveTo(2.5, 0);
    // Asked before the clock moves, so no point of the way has been passed yet.
    const std::vector<Location> way = robot.remaining(east.id, false);
    ASSERT_EQ(way.size(), 2u);
    EXPECT_EQ(way[0].x, 1) << "the doorway above the wall";
    EXPECT_EQ(way[0].y, 2);
    const std::vector<Location> sentTo = robot.remaining(east.id, true);
    // The planner's doorway must not show up here: the milestones hold the target alone.
    ASSERT_EQ(sentTo.size(), 1u);
    EXPECT_EQ(sentTo[0].x, 2.5);
    EXPECT_EQ(sentTo[0].y, 0);
    robot.wait(30);
    EXPECT_EQ(robot.status(east.id), 2) << "reached";
    const Pose reached = robot.pose();
    EXPECT_NEAR(reached.x, 2.5, 1e-6);
    EXPECT_NEAR(reached.y, 0, 1e-6);
}

TEST(SimulatedRobotMotion, reports_the_running_action_and_a_cancel_ends_it_where_it_is)
{
    SteppedRobot robot;
    const MoveActionInfo toWest = robot.moveTo(-3, 2);
    // One second leaves the action unfinished, so the cancel meets a running one.
    robot.wait(1);
    EXPECT_EQ(robot.currentAction().id, toWest.id);
    EXPECT_EQ(robot.currentAction().action_name, "MoveAction");
    robot.cancel(toWest.id);
    EXPECT_EQ(robot.status(toWest.id), 5) << "cancelled";
    EXPECT_EQ(robot.currentAction().id, 0u) << "none runs";
    const Pose left = robot.pose();
    robot.wait(5);
    // Equal to the last bit after five seconds: neither the cancelled action nor the lap has moved
    // the robot.
    EXPECT_EQ(robot.pose(), left);
}

TEST(SimulatedRobotMotion, an_action_another_one_takes_over_from_ends_failed_not_cancelled)
{
    SteppedRobot robot;
    const MoveActionInfo toWest = robot.moveTo(-3, 2);
    robot.wait(1);
    // Any new command replaces the running one, even this short step.
    const MoveActionInfo step = robot.moveByTheta(0);
    EXPECT_EQ(robot.status(toWest.id), 4) << "taken over";
    EXPECT_EQ(robot.currentAction().id, step.id);
    robot.wait(1);
    EXPECT_EQ(robot.status(step.id), 2);
    // The first action's status can still be asked after its end, and the end of the second must
    // not overwrite it.
    EXPECT_EQ(robot.status(toWest.id), 4) << "the later end changes nothing";
}

TEST(SimulatedRobotMotion, its_lap_waits_while_a_command_drives_it_and_goes_on_once_idle)
{
    SteppedRobot robot;
    const Pose start = robot.pose();
    robot.wait(2);
    const Pose lapping = robot.pose();
    EXPECT_GT(std::hypot(lapping.x - start.x, lapping.y - start.y), 0.1) << "it laps while nothing drives it";
    // Until a command comes, the robot is exactly on the ellipse, which the end of the test
    // compares with.
    EXPECT_NEAR(offLap(lapping), 0, 1e-9);

    const MoveActionInfo step = robot.moveByTheta(0);
    robot.wait(1);
    EXPECT_EQ(robot.status(step.id), 2);
    const Pose parked = robot.pose();
    // The step leaves the lap straight ahead, so the robot has to find its way back later.
    EXPECT_NEAR(std::hypot(parked.x - lapping.x, parked.y - lapping.y), 0.2, 1e-6);
    robot.wait(5);
    EXPECT_EQ(robot.pose(), parked) << "the lap waits after the command";

    // The lap resumes at some point after the five idle seconds above; a minute covers that pause
    // and the drive back to the ellipse.
    robot.wait(60);
    const Pose resumed = robot.pose();
    EXPECT_NE(resumed, parked);
    EXPECT_NEAR(offLap(resumed), 0, 1e-6) << "back on its lap";
}

} // namespace
} // namespace pilotdeck::test
