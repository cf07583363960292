/*
 * Drives the map editor's pose, camera, eraser, line and area tools with mouse events and checks
 * what they leave behind. Positions passed through at() are map coordinates, while a bare QPoint
 * is in view pixels; before any zoom, 50 pixels make one map unit. A press may switch the tool,
 * moves feed it, and the release reports which tool follows, with Stay meaning no change. Results
 * are read back from the recorded requests and strokes, the prompts, or the model itself.
 */
#include "support/app/editor_tool_bench.h"

#include "core/pi.h"
#include "views/map_editor_geometry.h"
#include "views/map_editor_paint_kit.h"

#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Tool = MapEditorTool;
using vemo::core::pi;
namespace size = robot_platforms::kairon::gui::map_editor_size;

class EditorTools : public ::testing::Test, public EditorToolBench {
protected:
    // Sets no yaw, so the entry keeps its default heading; the dock test relies on this when it
    // looks for the yaw handle at the +x side of the dock.
    core::PoseEntry dock(const std::string& name, double x, double y)
    {
        core::PoseEntry entry;
        entry.name = name;
        entry.pose.x = x;
        entry.pose.y = y;
        return entry;
    }
    // Returns a reference to the live model vector, so a call after a drag sees the lines as they
    // are then.
    const std::vector<core::Line>& walls() { return model->data().virtualWalls; }
    const std::vector<core::Line>& tracks() { return model->data().virtualTracks; }
};

TEST_F(EditorTools, normal_mode_ignores_empty_map_and_pans_on_a_right_drag)
{
    model->data().pose.x = 3;
    view.reload();
    EXPECT_EQ(press(at(-2, -2)), Tool::Stay);
    EXPECT_EQ(release(at(-2, -2)), Tool::Stay);
    EXPECT_EQ(manager.currentTool(), Tool::Prepare);
    EXPECT_TRUE(requests.empty());
    const QPointF before = view.centre();
    // The move without a button sets where the drag starts, so the right-button move after it
    // covers one map unit.
    moveTo(at(0, 0), Qt::NoButton);
    moveTo(at(1, 0), Qt::RightButton);
    EXPECT_NE(view.centre(), before);
}

TEST_F(EditorTools, the_origin_handle_requests_the_point_it_is_dropped_on_and_returns_to_normal_mode)
{
    // Keeps the robot away from (0, 0), where the press has to meet the origin handle.
    model->data().pose.x = 3;
    view.reload();
    EXPECT_EQ(press(at(0, 0)), Tool::SetMapOriginPoint);
    moveTo(at(1.5, -2.0), Qt::RightButton);
    EXPECT_EQ(release(at(1.5, -2.0)), Tool::Prepare);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].what, "origin");
    EXPECT_NEAR(requests[0].x, 1.5, 1e-6);
    EXPECT_NEAR(requests[0].y, -2.0, 1e-6);
    EXPECT_GT(poseShows, 0);
    EXPECT_EQ(manager.currentTool(), Tool::Prepare);

    // The first request did not move the origin in the model, so its handle is still at (0, 0) and
    // can be pressed again.
    press(at(0, 0));
    release(at(0, 0));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].x, 0) << "a click without a move requests no shift";
}

TEST_F(EditorTools, the_robot_heading_handle_turns_the_robot_towards_the_cursor)
{
    model->data().pose.x = 1;
    model->data().pose.y = 1;
    view.reload();
    const double reach = size::robotRadius + size::robotHandleOffset;
    EXPECT_EQ(press(at(1 + reach, 1)), Tool::SetRobotYaw);
    struct Case {
        double x, y, yaw;
    };
    // Angles are taken from the robot at (1, 1) and lie from 0 up to a full turn. The cursor at
    // (2, 0) is offset by (1, -1), which is -pi/4 and is expected as 7 * pi / 4.
    const Case cases[] = {{3, 1, 0}, {1, 3, pi / 2}, {-1, 1, pi}, {2, 0, 7 * pi / 4}};
    for (const auto& c : cases) {
        moveTo(at(c.x, c.y), Qt::NoButton);
        EXPECT_NEAR(manager.robotPoseInEdit().yaw, c.yaw, 1e-6) << c.x << "," << c.y;
    }
    // With the cursor exactly on the robot there is no direction to take, so the yaw of the last
    // case has to survive into the request below.
    moveTo(at(1, 1));
    EXPECT_NEAR(manager.robotPoseInEdit().yaw, 7 * pi / 4, 1e-6) << "onto the pose keeps the yaw";
    release(at(1, 1));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].what, "robot");
    EXPECT_NEAR(requests[0].yaw, 7 * pi / 4, 1e-6);
    EXPECT_EQ(requests[0].x, 1);
}

TEST_F(EditorTools, a_dragged_home_dock_requests_its_new_position_and_a_turned_one_its_yaw)
{
    model->data().pose.x = -4;
    model->data().homeDocks = {dock("a", 1, 1)};
    view.reload();
    EXPECT_EQ(press(at(1, 1)), Tool::SetHomeDockPosition);
    EXPECT_EQ(manager.homeDockInEdit().name, "a");
    const QPointF centre = view.centre();
    moveTo(at(2, -1), Qt::RightButton);
    EXPECT_EQ(view.centre(), centre) << "a pose tool never pans";
    EXPECT_EQ(release(at(2, -1)), Tool::Prepare);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].what, "dock");
    EXPECT_NEAR(requests[0].x, 2, 1e-6);
    EXPECT_NEAR(requests[0].y, -1, 1e-6);

    // The request left the model alone, so the dock is still drawn at (1, 1) and its yaw handle is
    // found from there, not from the drop point (2, -1).
    EXPECT_EQ(press(at(1 + size::dockHalfWidth, 1)), Tool::SetHomeDockYaw);
    moveTo(at(1, 3), Qt::NoButton);
    release(at(1, 3));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NEAR(requests[1].yaw, pi / 2, 1e-6);
    // The first drag left x = 2 in the edited copy. Getting 1 here shows that a new press starts
    // from the model's dock and not from that stale copy.
    EXPECT_EQ(requests[1].x, 1) << "the dock in edit was taken from the canvas again";
}

TEST_F(EditorTools, erase_home_dock_removes_the_clicked_one_but_never_the_last)
{
    model->data().pose.x = -4;
    model->data().homeDocks = {dock("a", 1, 1), dock("b", -2, 1)};
    view.reload();
    QToolButton button;
    button.setCheckable(true);
    manager.selectTool(Tool::EraseHomeDock, &button);
    press(at(3, -2));
    EXPECT_EQ(release(at(3, -2)), Tool::Stay) << "a miss keeps the tool";
    EXPECT_EQ(manager.currentTool(), Tool::EraseHomeDock);
    press(at(1, 1));
    EXPECT_EQ(release(at(1, 1)), Tool::Prepare);
    ASSERT_EQ(model->data().homeDocks.size(), 1u);
    EXPECT_EQ(model->data().homeDocks[0].name, "b");
    // A successful erase ends the tool, so it must be selected again before the next dock can be
    // clicked.
    manager.selectTool(Tool::EraseHomeDock, &button);
    press(at(-2, 1));
    EXPECT_EQ(release(at(-2, 1)), Tool::Prepare) << "the last dock stays, the normal mode returns";
    EXPECT_EQ(model->data().homeDocks.size(), 1u);
}

TEST_F(EditorTools, camera_tools_rotate_or_pan_on_a_left_drag_and_pan_on_a_right_one)
{
    manager.selectTool(Tool::CameraRotate, nullptr);
    moveTo(at(1, 0), Qt::NoButton);
    moveTo(at(1, 1), Qt::LeftButton);
    EXPECT_NE(view.rotation(), 0);
    const QPointF centre = view.centre();
    moveTo(at(2, 1), Qt::RightButton);
    EXPECT_NE(view.centre(), centre);

    manager.selectTool(Tool::CameraTranslate, nullptr);
    // The view is still turned from the rotate tool, so the comparison below checks that panning
    // keeps a rotation other than zero.
    const double rotation = view.rotation();
    const QPointF before = view.centre();
    moveTo(QPoint(100, 100), Qt::NoButton);
    moveTo(QPoint(120, 100), Qt::LeftButton);
    EXPECT_NE(view.centre(), before);
    EXPECT_EQ(view.rotation(), rotation);
}

TEST_F(EditorTools, the_eraser_samples_every_five_pixels_with_a_brush_of_the_cursor_size)
{
    QToolButton button;
    button.setCheckable(true);
    button.setChecked(true);
    manager.selectTool(Tool::EraserBlack, &button);
    EXPECT_EQ(view.cursor().shape(), Qt::BitmapCursor);
    press(QPoint(200, 150));
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].points.size(), 1u) << "a disc on the press";
    EXPECT_EQ(strokes[0].value, -128);
    // Half the cursor width in pixels, divided by 50 pixels per map unit, gives the brush radius
    // on the map. A cursor 20 pixels wide would paint with a radius of 0.2.
    const float radius = static_cast<float>(manager.eraserCursor().width()) / (2 * 50.0f);
    EXPECT_FLOAT_EQ(strokes[0].radius, radius);
    moveTo(QPoint(204, 150));
    EXPECT_EQ(strokes.size(), 1u) << "4 pixels paint nothing";
    // Exactly 5 pixels from the last sample is enough. The segment starts at that sample, pixel
    // 200, and not at the skipped 204, so it runs from 0 to 5 / 50 = 0.1.
    moveTo(QPoint(205, 150));
    ASSERT_EQ(strokes.size(), 2u);
    ASSERT_EQ(strokes[1].points.size(), 2u) << "the segment from the last sample";
    EXPECT_NEAR(strokes[1].points[0].x(), 0, 1e-6);
    EXPECT_NEAR(strokes[1].points[1].x(), 0.1, 1e-6);
    // The cursor is now 10 pixels past the last sample, so distance alone would allow a stroke; it
    // is the second button that stops it.
    moveTo(QPoint(215, 150), Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(strokes.size(), 2u) << "both buttons neither paint nor pan";
    release(QPoint(215, 150));

    // One zoom step doubles the pixels per map unit while the brush keeps its size on screen, so
    // the same cursor covers half the radius on the map.
    view.zoomBy(1);
    press(QPoint(100, 100));
    EXPECT_FLOAT_EQ(strokes.back().radius, radius / 2) << "a doubled zoom halves the brush";
    release(QPoint(100, 100));
    manager.selectTool(Tool::Prepare, nullptr);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(button.isChecked());

    for (auto [tool, value] : {std::pair{Tool::EraserWhite, 127}, std::pair{Tool::EraserGrey, 0}}) {
        manager.selectTool(tool, nullptr);
        press(QPoint(100, 100));
        release(QPoint(100, 100));
        EXPECT_EQ(strokes.back().value, value);
    }
}

TEST_F(EditorTools, straight_walls_take_consecutive_ids_and_stay_on_the_map)
{
    manager.selectToolWithKind(Tool::LineWall, nullptr, 0);
    drag(at(0, 0), at(0, 0));
    ASSERT_EQ(walls().size(), 1u) << "a click adds a wall of no length";
    EXPECT_EQ(walls()[0].startX, walls()[0].endX);
    drag(at(-1, 1), at(2, 1));
    ASSERT_EQ(walls().size(), 2u);
    EXPECT_EQ(walls()[1].id, walls()[0].id + 1);
    EXPECT_TRUE(model->data().virtualWallsChanged);
    EXPECT_EQ(artifactChanges, 2);

    view.zoomBy(-3);
    manager.selectToolWithKind(Tool::RectangleWall, nullptr, 0);
    // The corners are (2, 2), (2, 4), (7, 2) and (7, 4), and x = 7 is off the map. The sides along
    // y = 2 and y = 4 each touch it, as does the one at x = 7, which leaves the side at x = 2.
    drag(at(2, 2), at(7, 4));
    EXPECT_EQ(walls().size(), 3u) << "only the side with both corners on the map";
    EXPECT_EQ(walls()[2].startX, walls()[2].endX);
    EXPECT_EQ(artifactChanges, 3);
}

TEST_F(EditorTools, a_straight_track_near_an_obstacle_is_refused_with_a_warning)
{
    // The occupied cell is 0.11 from the track along y = 0, so the refusal comes from the
    // clearance and not from a crossing. The second track, at y = -0.3, is 0.41 away and passes.
    setCell(0, 0.11, -128);
    manager.selectToolWithKind(Tool::LineTrack, nullptr, 1);
    drag(at(-2, 0), at(2, 0));
    EXPECT_TRUE(tracks().empty());
    EXPECT_EQ(artifactChanges, 0);
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].title, "Warning");
    EXPECT_EQ(prompts->boxes()[0].text, "Virtual track cross or near the obstacle");
    drag(at(-2, -0.3), at(2, -0.3));
    ASSERT_EQ(tracks().size(), 1u);
    EXPECT_TRUE(model->data().virtualTracksChanged);
}

TEST_F(EditorTools, a_curve_wall_chains_segments_of_at_least_ten_centimetres)
{
    manager.selectTool(Tool::CurveWall, nullptr);
    drag(at(-1, 0), at(-0.96, 0));
    EXPECT_TRUE(walls().empty()) << "never left the 0.1 m circle";
    drag(at(-1, 0), at(0, 0));
    ASSERT_FALSE(walls().empty());
    // A stroke of length 1 cut into pieces of at least 0.1 gives at most 10 walls. The length
    // check below allows 1e-5 for float rounding.
    EXPECT_LE(walls().size(), 10u);
    for (const auto& wall : walls()) EXPECT_GE(lineDirection(wall).length, 0.1f - 1e-5f);
    EXPECT_TRUE(manager.lineSelection().empty());
}

TEST_F(EditorTools, a_blocked_curve_track_adds_nothing_and_warns_once)
{
    setCell(0, 0, -128);
    manager.selectTool(Tool::CurveTrack, nullptr);
    // The stroke is free until it nears x = 0, yet that first half is not kept either: a blocked
    // curve is dropped as a whole.
    drag(at(-2, 0), at(2, 0));
    EXPECT_TRUE(tracks().empty());
    EXPECT_EQ(prompts->boxes().size(), 1u);
    drag(at(-2, -1), at(-1, -1));
    EXPECT_FALSE(tracks().empty()) << "the next stroke draws again";
}

TEST_F(EditorTools, an_area_takes_the_next_id_when_the_editor_confirms_it)
{
    // Areas draw from the same id sequence as lines. With 41 as the highest id in the model, the
    // counter hands out 42 next, and the cancelled drag must not use it up.
    model->data().virtualWalls = {core::Line{0, 0, 1, 0, 41}};
    manager.syncIdCounter();
    manager.selectToolWithKind(Tool::NewArea, nullptr, maintenanceUsage);
    drag(at(0, 0), at(1, 1));
    EXPECT_FALSE(model->data().rectangleAreasChanged) << "cancelled";
    EXPECT_EQ(artifactChanges, 1);
    // Plays the user confirming the dialog: it fills the rectangle from the dragged line and
    // returns true. It sets no id, so the 42 checked below comes from the manager.
    areaEditor->create = [](const core::Line& line, features::artifact_provider::RectangleArea& area) {
        area.rect = core::OrientedRect(line.startX, line.startY, line.endX, line.endY, 0.5f);
        return true;
    };
    drag(at(0, 0), at(1, 1));
    ASSERT_FALSE(model->data().rectangleAreaMap.isNull());
    ASSERT_EQ(model->data().rectangleAreaMap.getAreaCount(), 1u);
    EXPECT_EQ(model->data().rectangleAreaMap.areaAt(0).id, 42u);
    EXPECT_NEAR(model->data().rectangleAreaMap.areaAt(0).rect.endX, 1, 1e-6);
    EXPECT_TRUE(model->data().rectangleAreasChanged);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
