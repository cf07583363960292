/*
 * Exercises the two lists that edit an area's scheduling points, one for an elevator's front or
 * rear side and one for restricted areas, together with the point dialog. A load fills the list
 * from the area's metadata; the context menu then acts on a row or arms a mode, and the next map
 * click supplies the position. Changes are announced by a signal that carries the whole list of
 * points. PointsList answers menus and dialogs by script, while some PointsListDialog tests run
 * the real ones, which block in their own event loop and need a timer to answer them.
 */
#include "map_editor/nvrn_points_manager_widget.h"
#include "map_editor/nvrn_restricted_points_manager_widget.h"

#include "host_api/controller/data_model/elevator_scheduling_points.h"
#include "map_editor/input_point_dlg.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

// A null doorType leaves that key out, and a count of 0 writes no points key. Point i lies at (i,
// 1) in front and (i, -1) in the rear, so in a result x tells the stored index and y the side.
RectangleArea elevatorArea(const char* doorType, bool defaultDisabled, int frontPoints = 0, int rearPoints = 0)
{
    RectangleArea area(core::Vector2f(0, 0), core::Vector2f(2, 0), 1, ArtifactUsage::ElevatorArea);
    if (doorType != nullptr) area.metadata["elevator_door_type"] = doorType;
    if (defaultDisabled) area.metadata["elevator_disable_default_scheduling_point"] = "true";
    const auto points = [](int count, double y) {
        std::vector<core::Location> out;
        for (int i = 0; i < count; ++i) out.push_back(core::Location{double(i), y, 0});
        return out;
    };
    if (frontPoints > 0)
        writeLocationsToMetadata(area.metadata, "elevator_extra_front_scheduling_points", points(frontPoints, 1));
    if (rearPoints > 0)
        writeLocationsToMetadata(area.metadata, "elevator_extra_rear_scheduling_points", points(rearPoints, -1));
    return area;
}

class PointsList : public ::testing::Test {
protected:
    PointsList() { list.resize(161, 261); }

    // The context menu at a row (or on empty space for -1), answered with the action text.
    void menuAt(int row, const QString& choice)
    {
        // At the height of 261 set in the constructor, (5, 250) lies below the few rows these
        // tests load, so it counts as empty space.
        QPoint at(5, 250);
        if (row >= 0) {
            list.setCurrentRow(row);
            at = list.visualItemRect(list.item(row)).center();
        }
        // The answer is queued first because the menu runs inside sendEvent. An empty choice
        // queues nothing, yet opening the menu still updates which actions are enabled, and some
        // tests open it just for that.
        if (!choice.isEmpty()) runner->chooseMenuAction(choice);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &event);
    }
    // The tests find the third argument again in the list as the new position; the two leading
    // zeros play no part in what they expect.
    void click(double x, double y) { list.onMouseRealPosModify(0, 0, QPointF(x, y)); }

    // The order of these members matters: the runner is in place before the list is built and
    // outlives it, and the spy needs a finished list to connect to.
    ScriptedPromptRunner::Scope runner;
    NvrnPointsManagerWidget list;
    QSignalSpy changed{&list, &NvrnPointsManagerWidget::signalElevatorSchePointsChanged};
};

TEST_F(PointsList, the_door_type_decides_which_sides_load)
{
    // Type "0" has a front, "1" a rear and "2" both. A missing or unreadable type is treated like
    // "0", and asking for a side the door lacks makes the load return false.
    const struct {
        const char* doorType;
        bool front;
        bool rear;
    } cases[] = {{"0", true, false}, {"1", false, true}, {"2", true, true}, {nullptr, true, false}, {"x", true, false}};
    for (const auto& c : cases) {
        const auto area = elevatorArea(c.doorType, false);
        EXPECT_EQ(list.loadElevatorArea(area, false), c.front) << (c.doorType ? c.doorType : "none");
        EXPECT_EQ(list.loadElevatorArea(area, true), c.rear) << (c.doorType ? c.doorType : "none");
    }
    // An area of another usage is refused too, and none of the loads above has emitted the change
    // signal.
    RectangleArea other(core::Vector2f(0, 0), core::Vector2f(1, 0), 1, ArtifactUsage::ForbiddenArea);
    EXPECT_FALSE(list.loadElevatorArea(other, false));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PointsList, creating_with_the_default_point_in_use_stops_at_two_with_a_message)
{
    // With the default point in use, names start at 2nd and two more points fit. Each pass arms
    // Create through the menu, and the click that adds the point disarms it again.
    ASSERT_TRUE(list.loadElevatorArea(elevatorArea("0", false), false));
    for (double x : {1.0, 2.0}) {
        menuAt(-1, "Create");
        EXPECT_EQ(list.toolMode(), NvrnPointsManagerWidget::ToolMode::Create);
        click(x, 5);
        EXPECT_FALSE(list.createAction()->isChecked());
    }
    EXPECT_EQ(list.names(), QStringList({"Front-2nd", "Front-3rd"}));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.last().at(0).value<QList<QPointF>>(), QList<QPointF>({QPointF(1, 5), QPointF(2, 5)}));
    // Opening the menu without a choice is what brings the enabled state up to date: at two points
    // Create is off.
    menuAt(-1, QString());
    EXPECT_FALSE(list.createAction()->isEnabled());
    // Forced past the menu, the click is refused through the prompt seam.
    list.createAction()->setEnabled(true);
    // A refused click differs from an accepted one: Create stays checked, a message appears and
    // the signal count remains 2.
    list.createAction()->setChecked(true);
    click(3, 5);
    EXPECT_EQ(list.names().size(), 2);
    EXPECT_TRUE(list.createAction()->isChecked());
    ASSERT_EQ(runner->boxes().size(), 1u);
    EXPECT_EQ(runner->boxes()[0].title, "Error");
    EXPECT_EQ(runner->boxes()[0].text, "The number of scheduling points reaches the maximum.");
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(PointsList, with_the_default_point_disabled_names_start_at_first_and_five_stored_points_all_load)
{
    // Disabling the default point frees the first name and raises the limit to 3. That limit
    // governs creating, not loading: all five stored points stay, and Create is off because 5 is
    // already past 3.
    ASSERT_TRUE(list.loadElevatorArea(elevatorArea("2", true, 0, 5), true));
    EXPECT_EQ(list.maximum(), 3);
    EXPECT_EQ(list.names(), QStringList({"Rear-1st", "Rear-2nd", "Rear-3rd", "Rear-4th", "Rear-5th"}));
    EXPECT_EQ(list.count(), 5);
    menuAt(-1, QString());
    EXPECT_FALSE(list.createAction()->isEnabled());
    EXPECT_TRUE(list.removeAllAction()->isEnabled());
}

TEST_F(PointsList, remove_renumbers_the_rest_in_their_order)
{
    ASSERT_TRUE(list.loadElevatorArea(elevatorArea("1", false, 0, 2), true));
    ASSERT_EQ(list.names(), QStringList({"Rear-2nd", "Rear-3rd"}));
    // Names belong to positions and not to points. Row 0 is the point (0, -1); once it is gone,
    // (1, -1) moves up and takes over the name Rear-2nd.
    menuAt(0, "Remove");
    EXPECT_EQ(list.names(), QStringList({"Rear-2nd"}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).value<QList<QPointF>>(), QList<QPointF>({QPointF(1, -1)}));
}

TEST_F(PointsList, ten_stored_points_keep_their_order_through_a_remove)
{
    // Ten points run from 2nd to 11th. Sorted as text, "Front-10th" would come before "Front-2nd",
    // so a list that takes its order from the names fails here though it passes with fewer points.
    ASSERT_TRUE(list.loadElevatorArea(elevatorArea("0", false, 10), false));
    const QStringList names = list.names();
    ASSERT_EQ(names.size(), 10);
    EXPECT_EQ(names.front(), "Front-2nd");
    EXPECT_EQ(names.back(), "Front-11th");
    EXPECT_EQ(list.item(9)->text(), "Front-11th");
    menuAt(1, "Remove");  // Front-3rd, the point at x = 1
    const auto points = changed.last().at(0).value<QList<QPointF>>();
    ASSERT_EQ(points.size(), 9);
    // Without x = 1 the remaining values are 0, 2, 3 up to 9: index 0 keeps 0 and index i holds i
    // + 1, so index 8 holds 9.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(points[i].x(), i == 0 ? 0 : i + 1) << i;
    EXPECT_EQ(list.names().back(), "Front-10th");
}

TEST_F(PointsList, move_takes_the_next_click_and_a_click_without_a_mode_changes_nothing)
{
    ASSERT_TRUE(list.loadElevatorArea(elevatorArea("0", true, 2), false));
    click(9, 9);
    EXPECT_EQ(changed.count(), 0);
    // The menu both arms Move and picks row 1, the point (1, 1). The next click replaces it in
    // place and disarms the mode, so the click at (1, 1) further down has no effect.
    menuAt(1, "Move");
    EXPECT_EQ(list.toolMode(), NvrnPointsManagerWidget::ToolMode::Move);
    click(7, 8);
    EXPECT_EQ(list.points(), QList<QPointF>({QPointF(0, 1), QPointF(7, 8)}));
    EXPECT_FALSE(list.moveAction()->isChecked());
    EXPECT_EQ(changed.count(), 1);
    click(1, 1);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PointsList, remove_all_on_an_empty_list_reports_an_empty_list)
{
    ASSERT_TRUE(list.loadElevatorArea(elevatorArea("0", false), false));
    list.removeAllAction()->setEnabled(true);
    // Removing all emits once even when there was nothing to remove, with an empty list as its
    // value.
    list.removeAllAction()->trigger();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.last().at(0).value<QList<QPointF>>().isEmpty());
}

TEST_F(PointsList, a_cancelled_edit_changes_nothing)
{
    ASSERT_TRUE(list.loadElevatorArea(elevatorArea("0", false, 1), false));
    menuAt(0, "Edit...");
    // The journal entry proves that the dialog was reached; without it, a menu that picked nothing
    // would pass this test as well.
    EXPECT_THAT(runner->journal(), ::testing::Contains("dialog Input Pose"));
    EXPECT_EQ(changed.count(), 0);
}

// The real dialog, run by the Qt runner and answered by a timer.
TEST(PointsListDialog, edit_takes_the_typed_point_in_single_precision)
{
    NvrnPointsManagerWidget list;
    ASSERT_TRUE(list.loadElevatorArea(elevatorArea("0", false, 1), false));
    QSignalSpy changed(&list, &NvrnPointsManagerWidget::signalElevatorSchePointsChanged);
    list.setCurrentRow(0);
    {
        // The menu by script, answered with nothing: it only picks the point.
        ScriptedPromptRunner::Scope runner;
        const QPoint at = list.visualItemRect(list.item(0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &event);
    }
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        // The timer fires repeatedly, and the cast yields null until the dialog is the active
        // modal widget, so early ticks do nothing.
        if (auto* dialog = qobject_cast<InputPointDlg*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(dialog->spinBoxX()->value(), 0);
            dialog->spinBoxX()->setValue(0.1);
            dialog->spinBoxY()->setValue(-2.4);
            dialog->okButton()->click();
        }
    });
    answer.start(10);
    // The scripted runner went out of scope above, so this opens the real dialog and blocks until
    // the timer clicks OK. The timer therefore has to be started before.
    list.editAction()->trigger();
    ASSERT_EQ(changed.count(), 1);
    const auto points = changed.last().at(0).value<QList<QPointF>>();
    ASSERT_EQ(points.size(), 1);
    // The typed 0.1 passes through a float, and widening the nearest float back to double gives
    // 0.10000000149011612. The y value -2.4 is expected to take the same route.
    EXPECT_EQ(points[0].x(), 0.10000000149011612);
    EXPECT_EQ(points[0].y(), static_cast<double>(-2.4f));
    EXPECT_EQ(list.names(), QStringList({"Front-2nd"}));
}

// The real menu, run by the Qt runner and answered by a timer.
TEST(PointsListDialog, the_real_context_menu_offers_create_on_empty_space)
{
    NvrnPointsManagerWidget list;
    list.resize(161, 261);
    ASSERT_TRUE(list.loadElevatorArea(elevatorArea("0", false), false));
    QStringList offered;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Ticks that come before the menu is up find no popup and return.
        if (menu == nullptr) return;
        for (QAction* action : menu->actions()) offered << action->text();
        // Triggering an action from code does not close the popup. Without close() the menu would
        // go on blocking sendEvent below, and further ticks would append the texts again.
        menu->actions().front()->trigger();
        menu->close();
    });
    answer.start(10);
    const QPoint at(5, 250);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &event);
    EXPECT_EQ(offered, QStringList({"Create", "Remove All"}));
    EXPECT_EQ(list.toolMode(), NvrnPointsManagerWidget::ToolMode::Create);
}

TEST(RestrictedPointsList, loads_only_a_restricted_area_and_names_its_points_in_order)
{
    NvrnRestrictedPointsManagerWidget list;
    RectangleArea area(core::Vector2f(0, 0), core::Vector2f(2, 0), 1, ArtifactUsage::RestrictedArea);
    writeRestrictedPoints(area.metadata, {core::Location{1, 2, 0}, core::Location{3, 4, 0}});
    EXPECT_FALSE(list.loadFromArea(elevatorArea("0", false, 1)));
    ASSERT_TRUE(list.loadFromArea(area));
    EXPECT_EQ(list.points(), QList<QPointF>({QPointF(1, 2), QPointF(3, 4)}));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), "2nd");
    // Unreadable metadata does not make the load fail: the usage fits, so it returns true, and the
    // two points loaded before are cleared rather than kept.
    area.metadata[restrictedSchedulingPointsKey] = "not json";
    ASSERT_TRUE(list.loadFromArea(area));
    EXPECT_EQ(list.count(), 0);
}

TEST(PointsListDialog, screenshot_of_the_point_dialog)
{
    InputPointDlg dialog;
    dialog.setPoint(QPointF(4.5, -3.5));
    // The attribute lets the dialog be laid out and rendered without a window appearing on the
    // screen.
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(285, 148));
    EXPECT_FALSE(saveScreenshot(dialog, "input_point_dialog").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
