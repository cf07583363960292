// The tour of driving and the robot's lines: the arrow key drives the robot,
// a wall and a track drawn on the live map are held by the robot and drawn by
// the simple layers, a patrol over two POIs starts and stops, and the robot
// recovers its localisation inside a rectangle dragged on the map. Pictures: e2e_tour_drive.png, ...
#include "program/tour_fixture.h"

#include "core/line.h"
#include "core/pi.h"
#include "core/pose.h"
#include "core/action_status.h"
#include "core/pose_entry.h"
#include "features/artifact_provider/artifact_usage.h"
#include "features/motion_planner/path.h"
#include "features/system_resource/laser_scan.h"
#include "robot_platforms/detail/objects/move_action_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;
using core::Line;
using features::artifact_provider::ArtifactUsage;
using robot_platforms::detail::objects::MoveActionInfo;

// The robot's own action states.
constexpr int underWay = 1;
constexpr int cancelled = 5;
// A held arrow key's drive: a step of this length ahead at a time.
constexpr double driveStep = 0.2;
// Further than one step, yet short of the nearest wall ahead anywhere on the robot's lap.
constexpr double drivenFar = 1.5 * driveStep;
// The robot gives the points of a path to the centimetre.
constexpr double pathRounding = 0.01;

// The robot's pose at a reading of its own clock.
struct Moment {
    uint64_t milliseconds;
    core::Pose pose;
};

// How far the point lies ahead of the pose along its heading, and aside of it.
std::pair<double, double> aheadAndAside(const core::Pose& pose, double x, double y)
{
    const double dx = x - pose.x, dy = y - pose.y;
    const double c = std::cos(pose.yaw), s = std::sin(pose.yaw);
    return {dx * c + dy * s, std::fabs(dy * c - dx * s)};
}


class TourMotion : public TourFixture {
protected:
    core::Pose pose() { return robotSide().ask<core::Pose>([&](auto done) { robotSide().client().getPose(done); }); }
    MoveActionInfo currentAction()
    {
        return robotSide().ask<MoveActionInfo>([&](auto done) { robotSide().client().getCurrentAction(done); });
    }
    // The points the action was sent to that it has yet to reach.
    std::vector<core::Location> milestones(uint32_t id)
    {
        const auto path = robotSide().ask<features::motion_planner::Path>(
            [&](auto done) { robotSide().client().getRemainingMilestones(id, done); });
        return path.isNull() ? std::vector<core::Location>() : path.getPoints();
    }
    int status(uint32_t id)
    {
        return static_cast<int>(
            robotSide().ask<core::ActionStatus>([&](auto done) { robotSide().client().getActionStatus(id, done); }));
    }
    // The laser scan carries the robot's pose and its clock's reading together.
    Moment moment()
    {
        const auto scan = robotSide().ask<features::system_resource::LaserScan>(
            [&](auto done) { robotSide().client().getLaserScan(done); });
        return {scan.getTimestamp(), scan.getPose()};
    }
    // Asks until the answer is yes; an error of the robot counts as no.
    bool waitForRobot(const std::function<bool()>& yes)
    {
        return waitUntil([&] {
            try {
                return yes();
            } catch (const std::exception& error) {
                lastError_ = error.what();
                return false;
            }
        });
    }
    // Whether the pose stays as it is for two seconds of the robot's clock; the moment it moved or the last one.
    bool holdsStill(Moment& last)
    {
        const Moment first = moment();
        last = first;
        waitForRobot([&] {
            last = moment();
            return last.pose != first.pose || last.milliseconds >= first.milliseconds + 2000;
        });
        return last.pose == first.pose && last.milliseconds >= first.milliseconds + 2000;
    }
    // The action a held arrow key drives: one step ahead along the heading at
    // a time, from where the robot stood when it was sent. The robot moves on
    // while it is asked, so its poses read before and after asking for the
    // action's points bound that place: the point lies ahead of the first, and
    // at most a step ahead of the second.
    static bool isDriveStep(const std::vector<core::Location>& to, const core::Pose& before, const core::Pose& after)
    {
        if (to.size() != 1) return false;
        const auto [ahead, aside] = aheadAndAside(before, to[0].x, to[0].y);
        return ahead > 0 && aheadAndAside(after, to[0].x, to[0].y).first <= driveStep + pathRounding &&
               aside < pathRounding;
    }

    std::vector<Line> lines(ArtifactUsage usage)
    {
        return robotSide().ask<std::vector<Line>>([&](auto done) { robotSide().client().getLines(usage, done); });
    }

    // Draws a line with the tab's first button, waits for the robot to hold one
    // more of the usage, and for its simple layer to draw it in its colour.
    void drawLine(const char* tab, ArtifactUsage usage, QPointF from, QPointF to, QRgb colour, const QString& step)
    {
        const auto room = findRoom();
        ASSERT_TRUE(room) << shoot(step + "_no_room").toStdString();
        const size_t before = lines(usage).size();
        ASSERT_NO_FATAL_FAILURE(pressRobotButton(tab, 0));
        drag(room->toScreen(from.x(), from.y()), room->toScreen(to.x(), to.y()));
        const auto held = robotSide().waitFor<std::vector<Line>>(
            [&](auto done) { robotSide().client().getLines(usage, done); },
            [&](const std::vector<Line>& lines) { return lines.size() > before; });
        ASSERT_TRUE(held) << robotSide().lastError() << " " << shoot(step + "_not_held").toStdString();
        const Line& line = held->back();
        const double tolerance = 6 * room->metresPerPixel() + 0.05;
        EXPECT_LT(std::hypot(line.startX - from.x(), line.startY - from.y()), tolerance);
        EXPECT_LT(std::hypot(line.endX - to.x(), line.endY - to.y()), tolerance);
        ASSERT_NO_FATAL_FAILURE(pressRobotButton(tab, 0));
        const QRect middle(room->toScreen((from.x() + to.x()) / 2, (from.y() + to.y()) / 2) - QPoint(8, 8), QSize(17, 17));
        const QImage drawn = waitForPicture(middle, [&](const QImage& picture) { return pixelsNear(picture, colour, 50) > 5; });
        EXPECT_GT(pixelsNear(drawn, colour, 50), 5) << "the layer does not draw the line";
        shoot(step);
    }

    // What the robot answered last when it answered with an error.
    std::string lastError_;
};

TEST_F(TourMotion, DrivesDrawsLinesPatrolsAndRelocatesTheRobot)
{
    // The arrow key drives the robot once its window is active: nothing is
    // clicked on the map, so nothing but the key sends the robot anywhere.
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", mainWindow.id})) << shoot("drive_no_focus").toStdString();
    hold("Up");
    core::Pose from;
    const bool stepping = waitForRobot([&] {
        const core::Pose before = pose();
        const MoveActionInfo action = currentAction();
        if (action.id == 0) return false;
        const std::vector<core::Location> to = milestones(action.id);
        from = pose();
        return isDriveStep(to, before, from);
    });
    if (!stepping) release("Up");
    ASSERT_TRUE(stepping) << lastError_ << " " << shoot("drive_not_driven").toStdString();
    // Held on, the key sends step after step, every one of them ahead along the heading.
    bool onlySteps = true;
    const bool drove = waitForRobot([&] {
        const core::Pose before = pose();
        const MoveActionInfo action = currentAction();
        // An action that ended between the questions has no milestones left.
        const std::vector<core::Location> to = action.id == 0 ? std::vector<core::Location>() : milestones(action.id);
        const core::Pose at = pose();
        if (!to.empty()) onlySteps = onlySteps && isDriveStep(to, before, at);
        return std::hypot(at.x - from.x, at.y - from.y) > drivenFar;
    });
    release("Up");
    ASSERT_TRUE(drove) << lastError_ << " " << shoot("drive_stuck").toStdString();
    EXPECT_TRUE(onlySteps) << "the robot was sent elsewhere than a step ahead";
    ASSERT_TRUE(waitForRobot([&] { return currentAction().id == 0; })) << shoot("drive_goes_on").toStdString();
    // Its lap waits: the robot stands where the steps took it, straight ahead of where they began.
    Moment driven;
    EXPECT_TRUE(holdsStill(driven)) << "the robot moves on after the drive";
    const auto [ahead, aside] = aheadAndAside(from, driven.pose.x, driven.pose.y);
    EXPECT_GT(ahead, drivenFar);
    EXPECT_LT(aside, 1e-3) << "the robot left its heading";
    EXPECT_NEAR(std::remainder(driven.pose.yaw - from.yaw, 2 * core::pi), 0, 1e-6) << "the robot turned";
    shoot("drive");

    drawLine("Virtual Wall", ArtifactUsage::VirtualWall, {-3.0, -2.5}, {-1.5, -2.5}, qRgb(245, 86, 86), "virtual_wall");
    drawLine("Virtual Track", ArtifactUsage::VirtualTrack, {-3.0, 2.5}, {-1.0, 2.5}, qRgb(0, 255, 0), "virtual_track");

    // The patrol list takes the POIs clicked on the map; Start sends the robot
    // to them in that order, Stop cancels that action and leaves the robot standing.
    const auto room = findRoom();
    ASSERT_TRUE(room);
    const auto pois = robotSide().ask<core::PoseEntryMap>([&](auto done) { robotSide().client().getPois(done); });
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("Patrol", 2));  // Add to List
    const QRect view = liveView();
    const auto pins = patchesNear(grabScreen(view), poiBlue, 12, 40);
    ASSERT_GE(pins.size(), 2) << shoot("patrol_no_pois").toStdString();
    std::vector<core::Pose> listed;
    for (const QRect& pin : {pins[0], pins[1]}) {
        const QPoint onScreen = view.topLeft() + pin.center();
        const QPointF at = room->toRoom(onScreen);
        const core::PoseEntry* nearest = nullptr;
        for (const auto& [id, poi] : pois)
            if (!nearest || std::hypot(poi.pose.x - at.x(), poi.pose.y - at.y()) <
                                std::hypot(nearest->pose.x - at.x(), nearest->pose.y - at.y()))
                nearest = &poi;
        ASSERT_TRUE(nearest);
        listed.push_back(nearest->pose);
        click(onScreen);
    }
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("Patrol", 2));
    const uint32_t beforeStart = currentAction().id;
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("Patrol", 0));  // Start
    uint32_t patrol = 0;
    const bool patrolling = waitForRobot([&] {
        const MoveActionInfo action = currentAction();
        if (action.id == 0 || action.id == beforeStart) return false;
        const std::vector<core::Location> to = milestones(action.id);
        if (to.size() != listed.size()) return false;
        for (size_t i = 0; i < to.size(); ++i)
            if (std::hypot(to[i].x - listed[i].x, to[i].y - listed[i].y) > pathRounding) return false;
        patrol = action.id;
        return true;
    });
    ASSERT_TRUE(patrolling) << lastError_ << " " << shoot("patrol_not_started").toStdString();
    shoot("patrol_started");
    const auto patrolButtons = openRobotTab("Patrol");
    ASSERT_FALSE(patrolButtons.isEmpty());
    // Under way right up to the press, so only Stop can cancel it.
    ASSERT_EQ(status(patrol), underWay) << "the patrol ended before Stop";
    ASSERT_EQ(currentAction().id, patrol) << "the patrol ended before Stop";
    pressButton(patrolButtons[0]);  // Stop
    EXPECT_TRUE(waitForRobot([&] { return status(patrol) == cancelled; }))
        << lastError_ << " status " << status(patrol) << " " << shoot("patrol_not_stopped").toStdString();
    Moment stopped;
    EXPECT_TRUE(holdsStill(stopped)) << "the robot moves on after Stop";
    shoot("patrol_stopped");

    // Recover Localization: the robot finds itself again inside the rectangle dragged on the map.
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("SLAM", 1));
    drag(room->toScreen(1.0, -2.0), room->toScreen(2.0, -1.0));
    const double margin = 6 * room->metresPerPixel();
    const auto relocated = robotSide().waitFor<core::Pose>([&](auto done) { robotSide().client().getPose(done); },
                                                          [&](const core::Pose& pose) {
                                                              return pose.x > 1.0 - margin && pose.x < 2.0 + margin &&
                                                                     pose.y > -2.0 - margin && pose.y < -1.0 + margin;
                                                          });
    EXPECT_TRUE(relocated) << robotSide().lastError() << " " << shoot("relocation_not_sent").toStdString();
    shoot("relocation");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
