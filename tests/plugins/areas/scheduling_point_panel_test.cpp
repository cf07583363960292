// The scheduling-point managers of the restricted and elevator plug-ins on the
// fake workspace with the recording controller: the panel's list and limit,
// what each change stores and sends, the two map workmodes and their toggles,
// the context menu, the docks and the panel following the selection.
#include "scheduling_point_panel_fixture.h"

#include "robot_platforms/sdk_exceptions.h"
#include "support/app/fake_workspace_host.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::area;
using testing::ElementsAre;
using testing::IsEmpty;

using SchedulingPointPanelTest = SchedulingPointPanelFixture<FakeWorkspaceHost>;

// The ordinals are the member's own: the elevator's list counts from "2nd", so two stored points
// read "2nd" and "3rd", while the restricted list counts from "1st". The labels come from the
// position in the list, not from anything stored with a point.
TEST_F(SchedulingPointPanelTest, names_start_at_the_members_first_ordinal_and_keep_the_stored_order)
{
    SchedulingPointPanelBase& two = open(elevatorArea, areaWith(elevatorArea, 3, pointsAlong(2)));
    EXPECT_THAT(labels(two), ElementsAre("2nd", "3rd"));
    open(elevatorArea, areaWith(elevatorArea, 4, {}));
    // The panel is fetched again through the command rather than through the reference from the
    // first open, so the check does not depend on the second open reusing the same panel.
    EXPECT_THAT(labels(*panel(elevatorArea)), IsEmpty());

    // Eleven stored points: more than may be added, still listed and kept in order.
    SchedulingPointPanelBase& eleven = open(restrictedArea, areaWith(restrictedArea, 5, pointsAlong(11)));
    EXPECT_THAT(labels(eleven), ElementsAre("1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th",
                                            "11th"));
    // With eleven points against a maximum of six the add is refused as a whole: the box gives the
    // member's text, and the journal stays empty, which also shows that opening the panel sends
    // nothing.
    eleven.addAt({20, 20, 0});
    EXPECT_EQ(prompts_->boxes().back().text, restrictedArea.full);
    EXPECT_THAT(sent(), IsEmpty());
    // Row 10 is the eleventh point, with x = 10. Taking it off leaves x = 0 to 9 in their old
    // order, which is why the loop below can compare each saved x with its index.
    menu(eleven, 10, "Remove");
    EXPECT_EQ(labels(eleven).size(), 10u);
    std::vector<core::Vector2f> saved;
    ASSERT_TRUE(core::getJsonPoints(robot().lastArea().metadata, area_keys::restrictedSchedulingPoints, saved));
    ASSERT_EQ(saved.size(), 10u);
    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_FLOAT_EQ(saved[i].x(), float(i)) << i;
}

TEST_F(SchedulingPointPanelTest, adding_stops_at_the_members_maximum_with_its_text)
{
    for (const Member* member : members) {
        SCOPED_TRACE(member->label);
        // The robot data starts empty for each member, so it holds a single area with id 7, the
        // one opened next.
        data().areas.clear();
        SchedulingPointPanelBase& shown = open(*member, areaWith(*member, 7, {}));
        // The journal runs on through both members, so the sends are counted as a difference from
        // here.
        const size_t before = sent().size();
        // The bound is inclusive on purpose and makes one add too many: seven tries for the
        // restricted maximum of six, four for the elevator's three. The last try must raise the
        // box and send nothing, so sends and points both stop at the maximum.
        for (size_t i = 0; i <= member->most; ++i)
            shown.addAt({double(i), 2, 0});
        EXPECT_EQ(shown.points().size(), member->most);
        EXPECT_EQ(sent().size() - before, member->most);
        ASSERT_FALSE(prompts_->boxes().empty());
        EXPECT_EQ(prompts_->boxes().back().title, "Error");
        EXPECT_EQ(prompts_->boxes().back().text, member->full);
    }
}

TEST_F(SchedulingPointPanelTest, removal_renames_the_rest_and_remove_all_stores_the_empty_form)
{
    SchedulingPointPanelBase& shown = open(restrictedArea, areaWith(restrictedArea, 5, pointsAlong(3)));
    // Row 1 holds x = 1. Once it is gone the point with x = 2 moves up to index 1 and takes the
    // name "2nd", so names never leave a gap.
    menu(shown, 1, "Remove");
    EXPECT_THAT(labels(shown), ElementsAre("1st", "2nd"));
    ASSERT_EQ(shown.points().size(), 2u);
    EXPECT_EQ(shown.points()[1].x, 2);

    // The two members write an empty list differently, and the text is compared exactly, trailing
    // newline included, because it is what the robot is sent.
    const struct {
        const Member& member;
        const char* empty;
    } rows[] = {{restrictedArea, "[]\n"}, {elevatorArea, "null\n"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.member.label);
        SchedulingPointPanelBase& full = open(row.member, areaWith(row.member, 8, pointsAlong(2)));
        menu(full, -1, row.member.removeAllText);
        EXPECT_EQ(stored(row.member), row.empty);
        EXPECT_THAT(labels(full), IsEmpty());
        // The vector starts with a point in it, so finding it empty afterwards proves that the
        // reader cleared it. An untouched vector would still hold (1, 1).
        std::vector<core::Location> back{{1, 1, 0}};
        // Both readers must accept their member's empty form and return true: "[]" and "null" mean
        // no points, not unreadable metadata.
        EXPECT_TRUE(row.member.usage == ArtifactUsage::RestrictedArea
                        ? readRestrictedLocations(robot().lastArea().metadata, back)
                        : readFrontLocations(robot().lastArea().metadata, back));
        EXPECT_THAT(back, IsEmpty());
    }
}

TEST_F(SchedulingPointPanelTest, stored_values_round_for_the_elevator_and_narrow_for_the_restricted)
{
    SchedulingPointPanelBase& lift = open(elevatorArea, areaWith(elevatorArea, 3, {}));
    // The elevator stores each point as an [x, y] pair with two decimals. 1.234 becomes 1.23 and
    // -1.238 becomes -1.24; 0.125 is exact in binary and so a true tie, which goes away from zero
    // to 0.13 where rounding to even would give 0.12.
    lift.addAt({1.234, 0.125, 0});
    lift.addAt({-1.238, 2, 0});
    Json::Value json;
    ASSERT_TRUE(core::getJson(robot().lastArea().metadata, elevatorArea.key, json));
    EXPECT_EQ(json[0][0].asDouble(), 1.23);
    EXPECT_EQ(json[0][1].asDouble(), 0.13);
    EXPECT_EQ(json[1][0].asDouble(), -1.24);
    EXPECT_EQ(stored(elevatorArea).back(), '\n');

    SchedulingPointPanelBase& room = open(restrictedArea, areaWith(restrictedArea, 5, {}));
    room.addAt({1.1, 0, 0});
    ASSERT_TRUE(core::getJson(robot().lastArea().metadata, area_keys::restrictedSchedulingPoints, json));
    // Narrowed to a float, written as the float's shortest decimal.
    EXPECT_EQ(json[0]["x"].asFloat(), 1.1f);
    // The exact text matters here: the float nearest 1.1, printed as a double, would read about
    // 1.10000002. This member stores objects with x and y, unlike the elevator's pairs.
    EXPECT_EQ(stored(restrictedArea), "[{\"x\":1.1,\"y\":0.0}]\n");
}

TEST_F(SchedulingPointPanelTest, the_context_menu_offers_what_fits_where_it_opens)
{
    SchedulingPointPanelBase& shown = open(elevatorArea, areaWith(elevatorArea, 3, {}));
    // The pointers are looked up once and read again after each opening, because the panel brings
    // the state of these same actions up to date when its menu opens.
    QAction* create = action(shown, elevatorArea.createText);
    QAction* removeAll = action(shown, elevatorArea.removeAllText);
    QAction* move = action(shown, elevatorArea.moveText);
    QAction* edit = action(shown, "Edit...");
    QAction* remove = action(shown, "Remove");
    ASSERT_TRUE(create && removeAll && move && edit && remove);

    menu(shown, -1);
    EXPECT_FALSE(create->isChecked());
    EXPECT_FALSE(removeAll->isEnabled());
    // Choosing the create action starts its workmode, and the click on the map then adds the first
    // point. The next opening therefore shows the action checked, and removing all has something
    // to remove.
    menu(shown, -1, elevatorArea.createText);
    host_.click(Qt::LeftButton, QPoint(100, 200));
    menu(shown, -1);
    EXPECT_TRUE(create->isChecked());
    EXPECT_TRUE(removeAll->isEnabled());

    // Edit and Remove are one-off actions, so a check put on them by hand must not show once the
    // menu has opened over an item. Move is unchecked there for another reason: its workmode has
    // not been started yet.
    edit->setChecked(true);
    remove->setChecked(true);
    menu(shown, 0);
    EXPECT_FALSE(edit->isChecked());
    EXPECT_FALSE(remove->isChecked());
    EXPECT_FALSE(move->isChecked());
    menu(shown, 0, elevatorArea.moveText);
    menu(shown, 0);
    EXPECT_TRUE(move->isChecked());
    // Two, then three actions: over empty space, over an item.
    const auto& asked = prompts_->journal();
    // The three openings over empty space are the plain one, the one that chooses create and the
    // one after the click. The three over the item are the one after the forced checks, the one
    // that chooses move and the one that reads its check.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "menu 2"), 3);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "menu 3"), 3);

    // Without a workspace no menu opens.
    host_.context->removeService(host_.workspace);
    const size_t menus = prompts_->journal().size();
    menu(shown, 0);
    EXPECT_EQ(prompts_->journal().size(), menus);
    // Put back so that the fixture's finalizers run with the workspace in the context, as they do
    // after the other tests.
    host_.context->addService(host_.workspace);
}

TEST_F(SchedulingPointPanelTest, both_edit_dialogs_start_at_the_point)
{
    for (const Member* member : members) {
        SCOPED_TRACE(member->label);
        SchedulingPointPanelBase& shown = open(*member, areaWith(*member, 9, {{1.5, -2.25, 0}, {3, 4, 0}}));
        double startX = 0;
        double startY = 0;
        // The handler plays the user: it reads both boxes before overwriting them, then presses
        // the dialog's own button. If it never ran, the start values would stay 0 and fail the
        // comparison with 3 and 4.
        prompts_->actOnDialog([&](QDialog& dialog) {
            auto* x = dialog.findChild<QDoubleSpinBox*>("doubleSpinBoxX");
            auto* y = dialog.findChild<QDoubleSpinBox*>("doubleSpinBoxY");
            startX = x->value();
            startY = y->value();
            x->setValue(7.5);
            y->setValue(-6);
            dialog.findChild<QAbstractButton*>("okButton")->click();
            return int(QDialog::Accepted);
        });
        // The second row is edited, not the first, so a dialog that started at the first point
        // would show 1.5 and -2.25 and be caught.
        menu(shown, 1, "Edit...");
        EXPECT_EQ(startX, 3);
        EXPECT_EQ(startY, 4);
        EXPECT_EQ(shown.points()[1].x, 7.5);
        EXPECT_EQ(shown.points()[1].y, -6);
        // Cancelled: nothing changes and nothing is sent.
        const size_t before = sent().size();
        // The handler above served one dialog. This one has no script left and comes back as
        // cancelled, so the first point keeps its 1.5 instead of taking 7.5.
        menu(shown, 0, "Edit...");
        EXPECT_EQ(shown.points()[0].x, 1.5);
        EXPECT_EQ(sent().size(), before);
    }
}

TEST_F(SchedulingPointPanelTest, the_panel_follows_the_one_selected_area)
{
    const RectangleArea first = areaWith(restrictedArea, 5, pointsAlong(1));
    const RectangleArea second = areaWith(restrictedArea, 6, pointsAlong(2));
    ICommand& manager = command(restrictedManager);
    // Nothing is selected yet. Throughout this test isEnabled is asked before the panel's area is
    // read; keep that order, since the test does not show the panel following a selection without
    // it.
    EXPECT_FALSE(manager.isEnabled());
    SchedulingPointPanelBase& shown = open(restrictedArea, first);
    EXPECT_TRUE(manager.isEnabled());

    host_.workspace->clearAreaItems();
    select(second);
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_EQ(shown.area()->id, 6u);
    EXPECT_EQ(shown.points().size(), 2u);

    // Two selected: disabled, and execute does nothing; the panel keeps its area.
    host_.workspace->addAreaItem(10, first);
    EXPECT_FALSE(manager.isEnabled());
    manager.execute(nullptr);
    EXPECT_EQ(shown.area()->id, 6u);
    // The one entry comes from the opening at the start; executing while disabled added no dock.
    EXPECT_EQ(main_->journalOf("addDockWidget").size(), 1u);

    // None selected: the panel's edits still go to its area.
    host_.workspace->clearAreaItems();
    shown.addAt({9, 9, 0});
    // The first 21 characters end right after the area's id, so the comparison leaves out the
    // rectangle that follows in the journal line.
    EXPECT_EQ(sent().back().substr(0, 21), "addRectangleArea 10 6");
    // The same area selected again does not reload it over the panel's edit.
    host_.workspace->addAreaItem(10, second);
    EXPECT_TRUE(manager.isEnabled());
    // The local copy of the area still stores two points and the panel has added a third.
    // Reloading the same id would bring the count back to two and lose the edit from view.
    EXPECT_EQ(shown.points().size(), 3u);
    host_.workspace->clearAreaItems();
    host_.workspace->addAreaItem(10, first);
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_EQ(shown.area()->id, 5u);
}

TEST_F(SchedulingPointPanelTest, a_save_rereads_the_robots_area_and_sends_it_with_its_id)
{
    RectangleArea selected = areaWith(restrictedArea, 5, pointsAlong(1));
    SchedulingPointPanelBase& shown = open(restrictedArea, selected);
    // Changed elsewhere since the selection: moved, and another key set.
    RectangleArea& held = data().areas.back();
    held.rect = core::OrientedRect(1, 1, 5, 1, 1);
    held.metadata[area_keys::restrictedRobotsNumberLimit] = "2\n";
    // The save takes the rectangle and the other metadata from the robot's present copy and puts
    // the panel's points into it. Sending the selected copy would undo both changes: the journal
    // would show the old rectangle, and the robot limit would be missing.
    shown.addAt({3, 3, 0});
    EXPECT_THAT(sent(), ElementsAre("addRectangleArea 10 5 1 1 5 1 1"));
    EXPECT_EQ(robot().lastArea().metadata.at(area_keys::restrictedRobotsNumberLimit), "2\n");
    EXPECT_EQ(shown.points().size(), 2u);

    // Gone from the robot: nothing is sent and the panel empties.
    data().areas.clear();
    shown.addAt({5, 5, 0});
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_THAT(shown.points(), IsEmpty());
    EXPECT_THAT(labels(shown), IsEmpty());
    // The panel has no area left after the failed lookup, so a further add has nothing to save to
    // and must also send nothing.
    shown.addAt({5, 5, 0});
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(SchedulingPointPanelTest, a_change_needs_the_workspace_and_controller_and_a_failure_is_shown)
{
    SchedulingPointPanelBase& shown = open(elevatorArea, areaWith(elevatorArea, 3, pointsAlong(1)));
    host_.context->removeService(host_.workspace);
    shown.addAt({1, 1, 0});
    host_.context->addService(host_.workspace);
    host_.robots->setSelectedRobot(nullptr);
    // Both adds are refused before they reach the list, one for want of the workspace and one for
    // want of a robot, so the count stays at one.
    shown.addAt({2, 2, 0});
    EXPECT_EQ(shown.points().size(), 1u);
    EXPECT_THAT(sent(), IsEmpty());
    host_.robots->connectRobot();

    // The hook sees each call as its journal line. Matching the start of the line makes the adding
    // call alone throw, whatever id and rectangle follow.
    robot().setCallHook([](const std::string& line) {
        if (line.rfind("addRectangleArea", 0) == 0)
            throw robot_platforms::OperationFailException("lift offline");
    });
    shown.addAt({3, 3, 0});
    ASSERT_FALSE(prompts_->boxes().empty());
    EXPECT_EQ(prompts_->boxes().back().title, "Error");
    EXPECT_TRUE(prompts_->boxes().back().text.startsWith(elevatorArea.update));
    // The box's text is the member's own prefix followed by a general sentence for this kind of
    // exception. The exception's message goes into the details and not into the text.
    EXPECT_EQ(prompts_->boxes().back().text.toStdString(),
              elevatorArea.update + std::string("The robot could not carry out the operation."));
    EXPECT_EQ(prompts_->boxes().back().detailedText, "lift offline");
    // The change stays and goes out with the next save.
    robot().setCallHook({});
    EXPECT_EQ(shown.points().size(), 2u);
    shown.addAt({4, 4, 0});
    // The stored list shows what became of each add: (0, 1) was there from the start, (3, 3) is
    // the one whose send failed, and (4, 4) carried it along. The refused (1, 1) and (2, 2) do not
    // appear.
    EXPECT_EQ(stored(elevatorArea), "[[0.0,1.0],[3.0,3.0],[4.0,4.0]]\n");
}

TEST_F(SchedulingPointPanelTest, the_dock_is_shown_once_made_and_never_toggled_shut)
{
    open(restrictedArea, areaWith(restrictedArea, 5, {}));
    // Opening has already executed the command once. This second run finds the dock visible and
    // must neither add another nor toggle it, since a toggle would hide it.
    command(restrictedManager).execute(nullptr);
    EXPECT_THAT(main_->journalOf("addDockWidget"),
                ElementsAre("addDockWidget Extra Scheduling Points area 0 min 200x200"));
    EXPECT_THAT(main_->journalOf("toggleDockWidget"), IsEmpty());
    EXPECT_TRUE(main_->dockVisible(panel(restrictedArea)).value_or(false));

    // The title bar's close button, as the main service reports it: hidden, then the closed list.
    main_->toggleDockWidget(panel(restrictedArea));
    main_->dockWidgetClosedEvent().fire(panel(restrictedArea));
    command(restrictedManager).execute(nullptr);
    EXPECT_TRUE(main_->dockVisible(panel(restrictedArea)).value_or(false));
    // One toggle is the test's own, standing for the close button, and the other is the manager's,
    // which brings the dock back.
    EXPECT_EQ(main_->journalOf("toggleDockWidget").size(), 2u);
}

TEST_F(SchedulingPointPanelTest, execute_leaves_selecting_so_clicks_reach_the_map)
{
    // Selecting is started first, so that the manager has a select workmode to take off the stack.
    command("pilotdeck.plugin.schedule_area.command_selectschedulearea").execute(nullptr);
    open(restrictedArea, areaWith(restrictedArea, 5, {}));
    EXPECT_EQ(host_.workspace->findWorkmode("com.norvane.kairon.pilot_deck.workmode_selectrectanglearea"), nullptr);
}

TEST_F(SchedulingPointPanelTest, clear_and_erase_close_the_elevator_panel_only)
{
    open(restrictedArea, areaWith(restrictedArea, 5, {}));
    command("pilotdeck.plugin.schedule_area.command_eraseschedulearea").execute(nullptr);
    command("pilotdeck.plugin.schedule_area.command_clearschedulearea").execute(nullptr);
    EXPECT_TRUE(panel(restrictedArea));
    EXPECT_THAT(main_->journalOf("closeDockWidget"), IsEmpty());

    for (const char* closing : {"eraseelevatorarea", "clearelevatorarea"}) {
        SCOPED_TRACE(closing);
        // Its workmode goes with it, else map clicks would reach no panel.
        menu(open(elevatorArea, areaWith(elevatorArea, 3, {})), -1, elevatorArea.createText);
        command(std::string("pilotdeck.plugin.elevator_area.command_") + closing).execute(nullptr);
        EXPECT_FALSE(panel(elevatorArea));
        EXPECT_EQ(host_.workspace->findWorkmode(elevatorArea.createWorkmode), nullptr);
        EXPECT_EQ(main_->journalOf("closeDockWidget").back(), "closeDockWidget Extra Scheduling Points");
    }
    // A later execute makes a new panel in a new dock.
    open(elevatorArea, areaWith(elevatorArea, 4, {}));
    EXPECT_TRUE(panel(elevatorArea));
    // The count covers the whole test: one dock for the restricted panel, one for the elevator in
    // each of the two rounds, and this last one. The restricted panel was never closed, so it adds
    // no second.
    EXPECT_EQ(main_->journalOf("addDockWidget").size(), 4u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
