// The tour of driving and the robot's lines: the arrow key drives the robot,
// a wall and a track drawn on the live map are held by the robot and drawn by
// the simple layers, a patrol over two POIs starts and stops, and the robot
// recovers its localisation inside a rectangle dragged on the map. Pictures: e2e_tour_drive.png, ...
#include "program/tour_fixture.h"

#include "core/line.h"
#include "core/pose.h"
#include "features/artifact_provider/artifact_usage.h"
#include "robot_platforms/detail/objects/move_action_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;
using core::Line;
using features::artifact_provider::ArtifactUsage;
using robot_platforms::detail::objects::MoveActionInfo;


class TourMotion : public TourFixture {
protected:
    core::Pose pose() { return robotSide().ask<core::Pose>([&](auto done) { robotSide().client().getPose(done); }); }

    std::optional<MoveActionInfo> waitForAction(const std::function<bool(const MoveActionInfo&)>& passes)
    {
        return robotSide().waitFor<MoveActionInfo>([&](auto done) { robotSide().client().getCurrentAction(done); },
                                                   passes);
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
};

TEST_F(TourMotion, DrivesDrawsLinesPatrolsAndRelocatesTheRobot)
{
    // The arrow key, held over the live map, drives the robot ahead.
    const core::Pose start = pose();
    click(liveView().center() + QPoint(0, liveView().height() / 3));
    hold("Up");
    const auto driven = waitForAction([](const MoveActionInfo& action) { return action.action_name == "MoveAction"; });
    release("Up");
    ASSERT_TRUE(driven) << robotSide().lastError() << " " << shoot("drive_not_driven").toStdString();
    const core::Pose moved = pose();
    EXPECT_GT(std::hypot(moved.x - start.x, moved.y - start.y), 0.05) << "the pose did not change";
    shoot("drive");

    drawLine("Virtual Wall", ArtifactUsage::VirtualWall, {-3.0, -2.5}, {-1.5, -2.5}, qRgb(245, 86, 86), "virtual_wall");
    drawLine("Virtual Track", ArtifactUsage::VirtualTrack, {-3.0, 2.5}, {-1.0, 2.5}, qRgb(0, 255, 0), "virtual_track");

    // The patrol list takes the POIs clicked on the map; Start sends the robot round them, Stop ends it.
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("Patrol", 2));  // Add to List
    const QRect view = liveView();
    const auto pins = patchesNear(grabScreen(view), poiBlue, 12, 40);
    ASSERT_GE(pins.size(), 2) << shoot("patrol_no_pois").toStdString();
    click(view.topLeft() + pins[0].center());
    click(view.topLeft() + pins[1].center());
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("Patrol", 2));
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("Patrol", 0));  // Start
    const auto patrolling = waitForAction([](const MoveActionInfo& action) { return action.id != 0; });
    ASSERT_TRUE(patrolling) << robotSide().lastError() << " " << shoot("patrol_not_started").toStdString();
    shoot("patrol_started");
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("Patrol", 0));  // Stop
    const auto stopped = waitForAction([&](const MoveActionInfo& action) { return action.id != patrolling->id; });
    EXPECT_TRUE(stopped) << robotSide().lastError() << " " << shoot("patrol_not_stopped").toStdString();
    shoot("patrol_stopped");

    // Recover Localization: the robot finds itself again inside the rectangle dragged on the map.
    const auto room = findRoom();
    ASSERT_TRUE(room);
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
