/*
 * Renders the map editor's view into an image and compares single pixels to see what each tool
 * paints. A test selects a tool through the shared host's manager, then sets the pose, selection
 * or drag that the tool works on, and renders. Positions are given in map coordinates and turned
 * into pixels by pixelOf(), on a white background.
 */
#include "support/app/editor_tool_host.h"

#include <QCursor>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Tool = MapEditorTool;

const QColor highlight = QColor(125, 6, 147, 200);

// Blends a translucent colour with the white background. The highlight has alpha 200/255, about
// 0.784, so its red becomes 125 * 0.784 + 255 * 0.216, about 153, and the whole colour about (153,
// 60, 170).
QColor overWhite(QColor colour)
{
    const double a = colour.alphaF();
    return QColor(qRound(colour.red() * a + 255 * (1 - a)), qRound(colour.green() * a + 255 * (1 - a)),
                  qRound(colour.blue() * a + 255 * (1 - a)));
}

class ToolPainting : public ::testing::Test, public EditorToolHost {
protected:
    ToolPainting()
    {
        // The hover test reads the cursor: keep it off the canvas elsewhere.
        QCursor::setPos(view.mapToGlobal(QPoint(-50, -50)));
    }
};

TEST_F(ToolPainting, the_robot_in_edit_is_drawn_again_at_its_edited_pose)
{
    manager.selectTool(Tool::SetRobotPosition, nullptr);
    manager.robotPoseInEdit().x = 2;
    // The point lies 1 ahead of the robot, so with the robot edited to x = 2 its preview must
    // appear at x = 3.
    features::system_resource::LaserPoint point{1, 0, true};
    model->data().laserPoints = {point};
    const QImage image = render();
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(2.1, 0)), overWhite(highlight)));
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(0.1, 0)), QColor(24, 184, 145)));
    // The scan is previewed around the edited pose too.
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(3, 0)), overWhite(QColor(128, 0, 128, 100))));
    manager.selectTool(Tool::Prepare, nullptr);
    // With another tool selected the edited copy disappears and the background shows again.
    EXPECT_EQ(render().pixel(pixelOf(2.1, 0)), qRgb(255, 255, 255));
}

TEST_F(ToolPainting, the_hovered_robot_body_is_highlighted)
{
    QCursor::setPos(view.mapToGlobal(pixelOf(0.1, 0)));
    // Some platforms ignore setPos(); without the cursor on the body there is no hover to test.
    if (view.mapFromGlobal(QCursor::pos()) != pixelOf(0.1, 0)) GTEST_SKIP() << "the platform keeps no cursor";
    const QImage image = render();
    // Highlight drawn over the opaque robot brush.
    const QColor robot(24, 184, 145);
    const double a = highlight.alphaF();
    // The highlight lies over the robot's colour here, not over white, so overWhite() does not
    // fit: red is 125 * 0.784 + 24 * 0.216, about 103.
    const QColor expected(qRound(highlight.red() * a + robot.red() * (1 - a)),
                          qRound(highlight.green() * a + robot.green() * (1 - a)),
                          qRound(highlight.blue() * a + robot.blue() * (1 - a)));
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(0.1, 0)), expected));
}

TEST_F(ToolPainting, the_selected_dock_follows_its_edit_pose_after_the_hover_ends)
{
    core::PoseEntry dock;
    dock.name = "d";
    dock.pose.x = -3;
    model->data().homeDocks = {dock};
    view.reload();
    // Proves that the sampled offset of 0.3 above the dock's centre lies on its body. The edited
    // dock stands at y = -2, so the same spot is at -1.7 later.
    ASSERT_EQ(view.hitTest(pixelOf(-3, 0.3)), MapEditorHit::HomeDockBody);
    manager.selectTool(Tool::SetHomeDockPosition, nullptr);
    manager.homeDockInEdit() = dock;
    manager.homeDockInEdit().pose.y = -2;
    const QImage image = render();
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(-3, -1.7)), overWhite(highlight)));
}

TEST_F(ToolPainting, a_wall_move_started_on_an_end_moves_only_that_end)
{
    manager.selectTool(Tool::SelectWall, nullptr);
    manager.lineSelection() = {core::Line{0, -2, 2, -2, 1}, core::Line{-3, 2, -1, 2, 2}};
    manager.selectTool(Tool::MoveWall, nullptr);
    // The drag begins exactly on the first wall's end and moves it up by 1. The edited wall then
    // runs from (0, -2) to (2, -1), which passes through (1.9, -1.05).
    manager.dragStart() = pixelOf(2, -2);
    manager.dragEnd() = pixelOf(2, -1);
    const QImage image = render();
    const QColor preview(166, 9, 9);
    // The picked end now stands at (2, -1); the start stays at (0, -2).
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(1.9, -1.05)), preview));
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(0.02, -2)), preview));
    // The unpicked wall is not shifted.
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(-2, 2)), preview));
    // Had the drag shifted the second wall too, it would be drawn here, one higher.
    EXPECT_EQ(image.pixel(pixelOf(-2, 3)), qRgb(255, 255, 255));
}

TEST_F(ToolPainting, a_select_drag_shows_the_rubber_band)
{
    manager.selectTool(Tool::SelectTrack, nullptr);
    manager.dragStart() = pixelOf(-3, -2.5);
    manager.dragEnd() = pixelOf(-1, -1);
    const QImage image = render();
    // The first sample lies inside the dragged rectangle, the second to the right of its edge at x
    // = -1.
    EXPECT_TRUE(nearColour(image.pixel(pixelOf(-2, -1.5)), overWhite(QColor(38, 38, 38, 100))));
    EXPECT_EQ(image.pixel(pixelOf(-0.5, -1.5)), qRgb(255, 255, 255));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
