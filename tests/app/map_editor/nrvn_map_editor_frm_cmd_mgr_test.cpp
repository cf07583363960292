/*
 * Feeds mouse events to the editor's tool manager and checks which tool is current afterwards and
 * what the tools were told. Scripted tools replace real ones where the order of calls matters:
 * they write their number and the call to a shared journal and return the next tool from a
 * prepared answer. Most events go straight to the manager, and one test sends them through the
 * canvas to prove that path. The remaining tests cover what the manager keeps across tools, namely
 * the line selection, the drag points and the id counter, and the picking of line ends.
 */
#include "map_editor/nrvn_map_editor_frm_cmd_mgr.h"

#include "views/map_editor_geometry.h"
#include "support/app/editor_tool_host.h"

#include <QSignalSpy>
#include <QToolButton>
#include <QtTest/QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Tool = MapEditorTool;
using Journal = std::vector<std::string>;

class ToolManager : public ::testing::Test, public EditorToolHost {
protected:
    // Hands out the journal and leaves it empty, so a later check sees only what happened since.
    Journal taken()
    {
        Journal out;
        out.swap(*journal);
        return out;
    }
    // Calls the handler the canvas would call and returns its result, the tool asked for. Any type
    // other than press or release is treated as a move, which has no button of its own but does
    // carry the held ones.
    Tool send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        auto event = mouse(type, at, button, held);
        switch (type) {
        case QEvent::MouseButtonPress:
            return button == Qt::LeftButton ? manager.onLeftButtonPress(&event) : manager.onRightButtonPress(&event);
        case QEvent::MouseButtonRelease:
            return button == Qt::LeftButton ? manager.onLeftButtonRelease(&event)
                                            : manager.onRightButtonRelease(&event);
        default: return manager.onMouseMove(&event);
        }
    }
};

TEST_F(ToolManager, starts_on_tool_one_with_every_entry_of_the_table)
{
    EXPECT_EQ(manager.currentTool(), Tool::Prepare);
    // Tool numbers start at 1; zero is no entry of the table but the answer for staying with the
    // current tool.
    for (int index = 1; index <= mapEditorToolCount; ++index)
        EXPECT_NO_THROW(manager.tool(static_cast<Tool>(index))) << index;
    EXPECT_THROW(manager.tool(static_cast<Tool>(29)), std::out_of_range);
}

TEST_F(ToolManager, tool_one_hands_over_to_a_pose_tool_and_gets_it_back)
{
    QToolButton normal;
    normal.setCheckable(true);
    // Done before the scripted tool is put in, so this activation does not appear in the journal.
    manager.selectTool(Tool::Prepare, &normal);
    auto prepare = script(Tool::Prepare);
    prepare->setButton(&normal);
    auto dock = script(Tool::SetHomeDockPosition);
    prepare->answer("leftPress", Tool::SetHomeDockPosition);
    dock->answer("leftRelease", Tool::Prepare);
    // Unchecked by hand, so that only the return to tool one can check it again.
    normal.setChecked(false);

    // The press itself goes to tool one only. Its answer switches the tool, and the pose tool gets
    // the moves and the release that follow, but not this press.
    EXPECT_EQ(send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton), Tool::SetHomeDockPosition);
    EXPECT_EQ(manager.currentTool(), Tool::SetHomeDockPosition);
    send(QEvent::MouseMove, {20, 10}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, {30, 12}, Qt::NoButton, Qt::LeftButton);
    // The previous position is that of the move before, not that of the press.
    EXPECT_EQ(manager.previousPosition(), QPoint(20, 10));
    EXPECT_EQ(manager.currentPosition(), QPoint(30, 12));
    // The value 1 is Qt's left button, held during the move.
    EXPECT_EQ(manager.heldButtons(), 1);
    send(QEvent::MouseButtonRelease, {30, 12}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(manager.currentTool(), Tool::Prepare);
    EXPECT_TRUE(normal.isChecked());
    EXPECT_THAT(taken(), ElementsAre("1 leftPress", "1 deactivate", "5 activate", "5 mouseMove", "5 mouseMove",
                                     "5 leftRelease", "5 deactivate", "1 activate"));
}

TEST_F(ToolManager, the_canvas_hands_presses_releases_and_moves_to_the_current_tool)
{
    script(Tool::Prepare);
    QSignalSpy released(&view, &robot_platforms::kairon::gui::NrvnMapEditorMapView::signalMouseReleased);
    QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    // Built by hand so that the move carries the left button as still held.
    QMouseEvent move(QEvent::MouseMove, QPointF(35, 40), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(35, 40));
    EXPECT_THAT(taken(), ElementsAre("1 rightPress", "1 rightRelease", "1 leftPress", "1 mouseMove", "1 leftRelease"));
    // Two buttons were released but the signal came once, with x 35, so it belongs to the left
    // one.
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(0).toInt(), 35);
}

TEST_F(ToolManager, a_result_of_zero_or_of_the_current_tool_switches_nothing)
{
    auto prepare = script(Tool::Prepare);
    // Naming the tool that is already current must cause neither a deactivation nor an activation;
    // the journal below holds only the two events.
    prepare->answer("rightPress", Tool::Prepare);
    EXPECT_EQ(send(QEvent::MouseButtonPress, {1, 1}, Qt::RightButton, Qt::RightButton), Tool::Prepare);
    // No answer was prepared for the release, so the tool returns Stay.
    EXPECT_EQ(send(QEvent::MouseButtonRelease, {1, 1}, Qt::RightButton, Qt::NoButton), Tool::Stay);
    EXPECT_EQ(manager.currentTool(), Tool::Prepare);
    EXPECT_THAT(taken(), ElementsAre("1 rightPress", "1 rightRelease"));
    EXPECT_EQ(manager.eventButton(), 2);
}

TEST_F(ToolManager, selecting_the_current_tool_again_activates_it_without_a_deactivation)
{
    QToolButton eraser;
    eraser.setCheckable(true);
    script(Tool::EraserWhite);
    script(Tool::Prepare);
    manager.selectTool(Tool::EraserWhite, &eraser);
    // Cleared by hand to show that selecting the same tool again checks its button once more.
    eraser.setChecked(false);
    manager.selectTool(Tool::EraserWhite, &eraser);
    EXPECT_TRUE(eraser.isChecked());
    EXPECT_THAT(taken(), ElementsAre("1 deactivate", "10 activate", "10 activate"));
    // Leaving a tool unchecks the button it was selected with, even when the next tool brings
    // none.
    manager.selectTool(Tool::Prepare, nullptr);
    EXPECT_FALSE(eraser.isChecked());
}

TEST_F(ToolManager, the_default_tool_pans_on_a_right_drag_only)
{
    send(QEvent::MouseButtonPress, {200, 150}, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, {250, 150}, Qt::NoButton, Qt::RightButton);
    // Dragging 50 pixels to the right moves the map along with the mouse, so the centre goes one
    // unit to the left.
    EXPECT_EQ(view.centre(), QPointF(-1, 0));
    // With the left button held as well the drag no longer pans, and the centre stays where it
    // was.
    send(QEvent::MouseMove, {300, 150}, Qt::NoButton, Qt::RightButton | Qt::LeftButton);
    EXPECT_EQ(view.centre(), QPointF(-1, 0));
    EXPECT_EQ(manager.tool(Tool::Prepare).pressPoint(), QPoint(200, 150));
}

TEST_F(ToolManager, the_selection_moves_from_select_to_move_and_leaving_the_move_empties_it)
{
    QToolButton select;
    select.setCheckable(true);
    manager.selectToolWithKind(Tool::SelectWall, &select, 0);
    // The kind of the select tool decides what may be moved: lines picked with SelectWall count as
    // walls, not as tracks.
    manager.lineSelection() = {core::Line{0, 0, 1, 0, 1}, core::Line{0, 1, 1, 1, 2}};
    EXPECT_TRUE(manager.canMoveWalls());
    EXPECT_FALSE(manager.canMoveTracks());
    manager.selectToolWithKind(Tool::MoveWall, nullptr, 0);
    EXPECT_FALSE(select.isChecked());
    EXPECT_EQ(manager.lineSelection().size(), 2u);
    EXPECT_TRUE(manager.canMoveWalls());
    // CurveWall is neither selecting nor moving walls, so the selection ends here, whereas the
    // step from SelectWall to MoveWall kept it.
    manager.selectTool(Tool::CurveWall, nullptr);
    EXPECT_THAT(manager.lineSelection(), IsEmpty());
    EXPECT_FALSE(manager.canMoveWalls());
}

TEST_F(ToolManager, an_artifact_tool_takes_the_kind_it_is_started_with)
{
    manager.selectToolWithKind(Tool::NewArea, nullptr, 6);
    // The cast proves that the table holds an artifact tool under this number and gives access to
    // its kind.
    auto* area = dynamic_cast<NrvnMapEditorFrmCmdMgr::ArtifactCmd*>(&manager.tool(Tool::NewArea));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->kind(), 6);
    EXPECT_EQ(area->index(), Tool::NewArea);
    // Tools of no kind ignore it.
    manager.selectToolWithKind(Tool::CurveWall, nullptr, 3);
    EXPECT_EQ(manager.currentTool(), Tool::CurveWall);
}

TEST_F(ToolManager, the_drag_overlay_shows_a_drag_or_a_selection)
{
    QPoint start;
    QPoint end;
    std::vector<core::Line> lines;
    Tool tool = Tool::Stay;
    // Neither a drag nor a selection exists, so there is nothing to draw.
    EXPECT_FALSE(manager.dragOverlay(start, end, lines, tool));
    manager.selectTool(Tool::SelectWall, nullptr);
    manager.lineSelection() = {core::Line{0, 0, 1, 0, 1}};
    ASSERT_TRUE(manager.dragOverlay(start, end, lines, tool));
    // A selection without a drag gives an empty drag, with equal start and end, next to the
    // selected lines.
    EXPECT_EQ(start, end);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(tool, Tool::SelectWall);
    manager.lineSelection().clear();
    // Now the reverse case: the selection is gone and the differing drag points alone are enough.
    manager.dragStart() = QPoint(1, 2);
    manager.dragEnd() = QPoint(5, 9);
    ASSERT_TRUE(manager.dragOverlay(start, end, lines, tool));
    EXPECT_EQ(end, QPoint(5, 9));
    EXPECT_THAT(lines, IsEmpty());
}

TEST_F(ToolManager, the_id_counter_rises_to_the_largest_id_and_never_falls)
{
    manager.syncIdCounter();
    EXPECT_EQ(manager.idCounter(), 0u);
    auto& data = model->data();
    data.virtualWalls = {core::Line{0, 0, 1, 0, 7}};
    data.virtualTracks = {core::Line{0, 0, 1, 0, 3}};
    features::location_provider::RectangleAreaMap areas(1);
    features::artifact_provider::RectangleArea area(core::Vector2f(0, 0), core::Vector2f(1, 0), 0.2f,
                                                    features::artifact_provider::ArtifactUsage::ForbiddenArea);
    area.id = 12;
    areas.appendAreas({area});
    data.rectangleAreaMap = areas;
    // The largest id over all layers counts: walls have 7, tracks 3 and areas 12.
    manager.syncIdCounter();
    EXPECT_EQ(manager.idCounter(), 12u);
    // With the areas gone the largest id left is 7, but the counter stays at 12, so the id of a
    // deleted area is not given out again by nextId.
    data.rectangleAreaMap = features::location_provider::RectangleAreaMap();
    manager.syncIdCounter();
    EXPECT_EQ(manager.idCounter(), 12u);
    EXPECT_EQ(manager.nextId(), 13u);
    // Ids compare unsigned: -1 is the largest.
    data.virtualWalls = {core::Line{0, 0, 1, 0, -1}};
    manager.syncIdCounter();
    EXPECT_EQ(manager.idCounter(), 0xffffffffu);
}

TEST_F(ToolManager, a_point_picks_the_line_end_within_five_centimetres)
{
    const core::Line line{0, 0, 1, 0, 1};
    const core::Line dot{2, 2, 2, 2, 2};
    // The point (0.97, 0.01) is about 0.032 from the end and picks it, while (0, 0.06) is just out
    // of reach. A line of zero length has both ends at one spot and reports Both.
    const struct {
        QPointF point;
        core::Line line;
        LineEnd end;
    } cases[] = {{{0.04, 0}, line, LineEnd::Start}, {{0.97, 0.01}, line, LineEnd::End},
                 {{0.5, 0}, line, LineEnd::None},   {{2.01, 2}, dot, LineEnd::Both},
                 {{0, 0.06}, line, LineEnd::None}};
    for (const auto& c : cases)
        EXPECT_EQ(pickLineEnd(c.point, c.line), c.end) << c.point.x() << "," << c.point.y();
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
