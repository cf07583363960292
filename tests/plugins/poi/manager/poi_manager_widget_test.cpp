// The POI manager's menu and rows: enabled and checked states, row clicks,
// the moves a row sends, Remove by where the robot keeps its POIs, and the
// queued, coalesced refresh.
#include "poi/manager/poi_manager_widget.h"
#include "poi/manager/poi_widget.h"

#include "plugins/poi/poi_plugin_fixture.h"
#include "poi/layer/poi_layer.h"
#include "poi/workmodes/select_poi_workmode.h"

#include "features/motion_planner/move_option_flag.h"

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;

// Compares the whole text and looks only at the menu's own entries, not at submenus. Null means
// the action is not offered, which the row menu test relies on; the other callers dereference the
// result, so a changed menu text stops them there.
QAction* actionOf(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text) return action;
    }
    return nullptr;
}

class PoiManagerWidgetTest : public PoiPluginFixture {
protected:
    // Two POIs are known before the widget is shown: "park" at (1, 2) and "room" at (3, 4). The
    // tests below lean on "park" being row 0, on its x of 1 and on its type.
    PoiManagerWidgetTest()
    {
        core::PoseEntry parking = poiEntry("park", 1, 2, "Parking");
        // This type is what makes the row menu offer "Add Queue POI"; "room" has none and so shows
        // the other side.
        parking.metadata["type"] = "PARKING";
        parking.pose.yaw = 0.5;
        addLocal(parking);
        addLocal(poiEntry("room", 3, 4, "Room"));
        // Rows get their widgets once in view.
        widget_.resize(240, 400);
        widget_.show();
    }
    // Rebuilds the list at once rather than waiting for the queued refresh, so a POI added just
    // before the call is found. It reads the widget of each row it passes, so it suits lists short
    // enough to be wholly in view. An unknown id throws, which fails the test with the id in the
    // message.
    PoiWidget& row(const std::string& id)
    {
        widget_.refreshNow();
        for (int i = 0; i < widget_.list()->count(); ++i) {
            PoiWidget* row = widget_.rowWidget(i);
            if (row->poiId().toStdString() == id) return *row;
        }
        throw std::runtime_error("no row " + id);
    }

    // A member of the derived fixture, so it is built after the base's plugin_ and destroyed
    // before it.
    PoiManagerWidget widget_{plugin_};
};


TEST_F(PoiManagerWidgetTest, the_menu_follows_the_pois_the_selection_and_the_workmodes)
{
    auto menu = widget_.buildMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), "POIs");
    // The count takes in every action of the menu, so adding or dropping an entry fails here even
    // if the five looked up below by text are untouched.
    ASSERT_EQ(menu->actions().size(), 7);
    EXPECT_TRUE(actionOf(*menu, "Select POIs")->isEnabled());
    EXPECT_FALSE(actionOf(*menu, "Move POIs")->isEnabled());
    EXPECT_FALSE(actionOf(*menu, "Remove selected POIs")->isEnabled());
    EXPECT_TRUE(actionOf(*menu, "Remove all POIs")->isEnabled());
    EXPECT_TRUE(actionOf(*menu, "Change Arrow Visible")->isChecked());

    // The choice has to be scripted before the menu runs, as the run picks it up. Choosing the
    // entry switches selecting on, which the rebuilt menu shows as a check mark.
    prompts_->chooseMenuAction("Select POIs");
    PromptRunner::current().runMenu(*menu, {});
    plugin_->selectPois({"room"}, false);
    menu = widget_.buildMenu();
    EXPECT_TRUE(actionOf(*menu, "Select POIs")->isChecked());
    EXPECT_TRUE(actionOf(*menu, "Move POIs")->isEnabled());
    EXPECT_TRUE(actionOf(*menu, "Remove selected POIs")->isEnabled());

    // Cache and selection are emptied separately: the selection holds copies, so "room" would stay
    // selected if only the cache were cleared.
    data().pois.clear();
    plugin_->clearSelectedPois();
    menu = widget_.buildMenu();
    EXPECT_FALSE(actionOf(*menu, "Select POIs")->isEnabled());
    EXPECT_FALSE(actionOf(*menu, "Remove all POIs")->isEnabled());
}

TEST_F(PoiManagerWidgetTest, a_row_click_toggles_the_selection_only_while_selecting)
{
    widget_.refreshNow();
    // Row 0 is "park". The pointer stays good across the clicks because a change of selection only
    // queues a refresh, and no events are processed in this test.
    QListWidgetItem* item = widget_.list()->item(0);
    widget_.onItemClicked_(item);
    EXPECT_TRUE(plugin_->selectedPois().empty());
    // The same handler call had no effect before this line; with the select workmode on top it
    // adds "park" and, called once more, takes it out again.
    host_.workspace->pushWorkmode(boost::make_shared<SelectPoiWorkmode>(plugin_));
    widget_.onItemClicked_(item);
    EXPECT_EQ(plugin_->selectedPois().count("park"), 1u);
    widget_.onItemClicked_(item);
    EXPECT_TRUE(plugin_->selectedPois().empty());
}

TEST_F(PoiManagerWidgetTest, rows_send_the_moves_of_their_trigger)
{
    namespace mp = features::motion_planner;
    // Every trigger sends these two flags, so the cases list only what each one adds to them.
    const int32_t go = mp::MOVE_OPTION_MILESTONE | mp::MOVE_OPTION_PRECISE;
    struct Case {
        const char* name;
        std::function<void(PoiWidget&)> trigger;
        int32_t mode, flags;
    };
    // Builds a trigger for the table. The inner lambda takes shift by value because it runs long
    // after this call has returned.
    const auto doubleClick = [](bool shift) {
        return [shift](PoiWidget& row) {
            QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                              shift ? Qt::ShiftModifier : Qt::NoModifier);
            // sendEvent delivers before it returns, so the event may live on the stack and the
            // move has been sent when the trigger ends.
            QCoreApplication::sendEvent(&row, &event);
        };
    };
    robot().setVirtualTrackSupported(true);
    const std::vector<Case> cases{
        {"go", [](PoiWidget& row) { row.onGoToPoi_(); }, 0, go},
        {"go with yaw", [](PoiWidget& row) { row.onGoToPoiWithYaw_(); }, 0, go | mp::MOVE_OPTION_WITH_YAW},
        {"by track", [](PoiWidget& row) { row.onGoToPoiByTrack_(); }, 1,
         go | mp::MOVE_OPTION_KEY_POINTS | mp::MOVE_OPTION_WITH_YAW},
        {"by track with avoidance",
         [this](PoiWidget& row) {
             // On for this case alone: it turns mode 1 into mode 2 and adds the KEY_POINTS_WITH_OA
             // flag. It is put back because the last case also goes by track and expects mode 1
             // without that flag.
             data().trackAvoidance = true;
             row.onGoToPoiByTrack_();
             data().trackAvoidance = false;
         },
         2, go | mp::MOVE_OPTION_KEY_POINTS | mp::MOVE_OPTION_WITH_YAW | mp::MOVE_OPTION_KEY_POINTS_WITH_OA},
        {"double click", doubleClick(false), 0, go},
        {"double click with shift", doubleClick(true), 0, go | mp::MOVE_OPTION_APPENDING},
        {"double click while moving by track",
         [this, doubleClick](PoiWidget& row) {
             // The row goes by the id of the current workmode, so a recording workmode under this
             // id is enough to send the double click by track. Unlike the menu's track move, this
             // one carries no yaw flag.
             host_.workspace->pushWorkmode(
                 boost::make_shared<RecordingWorkmode>("pilotdeck.plugin.virtualtrack.workmode_movebytrack"));
             doubleClick(false)(row);
             // Without the reset the workmode would stay on the stack after the case, and a case
             // added below would go by track too.
             host_.workspace->resetWorkmodes();
         },
         1, go | mp::MOVE_OPTION_KEY_POINTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.trigger(row("park"));
        const auto options = robot().lastMoveOptions();
        EXPECT_EQ(options.mode, c.mode);
        EXPECT_EQ(options.flags, c.flags);
        // An assertion, not an expectation, since the next line reads the first way point. Its x
        // of 1 shows that the move goes to the row's own POI and not to "room" at x 3.
        ASSERT_EQ(robot().lastWayPoints().size(), 1u);
        EXPECT_EQ(robot().lastWayPoints()[0].x, 1);
    }
}

TEST_F(PoiManagerWidgetTest, the_row_menu_offers_queues_for_parking_and_tracks_where_supported)
{
    robot().setVirtualTrackSupported(false);
    auto menu = row("room").buildMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), "POI");
    EXPECT_EQ(actionOf(*menu, "Add Queue POI"), nullptr);
    EXPECT_EQ(actionOf(*menu, "Go by track with yaw"), nullptr);
    robot().setVirtualTrackSupported(true);
    menu = row("park").buildMenu();
    EXPECT_NE(actionOf(*menu, "Add Queue POI"), nullptr);
    ASSERT_NE(actionOf(*menu, "Go by track with yaw"), nullptr);
    // Support alone only makes the entry appear. It is enabled once the robot data holds a track,
    // and a single default line is enough for that.
    EXPECT_FALSE(actionOf(*menu, "Go by track with yaw")->isEnabled());
    data().tracks.push_back(core::Line{});
    menu = row("park").buildMenu();
    EXPECT_TRUE(actionOf(*menu, "Go by track with yaw")->isEnabled());
}

TEST_F(PoiManagerWidgetTest, remove_asks_the_robot_unless_it_keeps_its_own_pois)
{
    struct Case {
        int major, minor;
        bool rtm, sent;
    };
    // The version decides only together with the rtm flag: 2.8 with rtm is removed locally without
    // a request, while 2.8 without it goes to the robot. Among the rtm versions tried, 1.5 also
    // stays local and 1.9 and 3.0 are sent. The POI leaves the cache in all five cases.
    for (const Case& c : {Case{2, 8, true, false}, Case{1, 5, true, false}, Case{1, 9, true, true},
                          Case{3, 0, true, true}, Case{2, 8, false, true}}) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + (c.rtm ? " rtm" : ""));
        addLocal(poiEntry("gone", 0, 0, "Gone"));
        data().deviceInfo.kdkMajorVersion = c.major;
        data().deviceInfo.kdkMinorVersion = c.minor;
        data().deviceInfo.isRtmVersion = c.rtm;
        // The journal keeps growing over the loop, so each case compares against the count taken
        // just before its own removal.
        const size_t before = robot().journalOf({"erasePoi"}).size();
        row("gone").onDeletePoi_();
        EXPECT_EQ(robot().journalOf({"erasePoi"}).size() - before, c.sent ? 1u : 0u);
        EXPECT_EQ(data().pois.count("gone"), 0u);
    }
    // The device info still holds the last case, 2.8 without rtm, so this removal does reach the
    // robot and can be refused. The POI then stays in the cache, yet it is no longer selected.
    robot().answer("erasePoi", Answer::Refused);
    addLocal(poiEntry("kept", 0, 0, "Kept"));
    host_.workspace->pushWorkmode(boost::make_shared<SelectPoiWorkmode>(plugin_));
    plugin_->selectPois({"kept"}, false);
    row("kept").onDeletePoi_();
    EXPECT_EQ(data().pois.count("kept"), 1u);
    EXPECT_TRUE(plugin_->selectedPois().empty());
    EXPECT_TRUE(prompts_->boxes().empty()) << "a refusal shows in the list";
}

TEST_F(PoiManagerWidgetTest, a_remove_the_robot_does_not_answer_is_said_naming_the_poi_and_the_robot)
{
    // A held answer leaves the request open until the wait runs out. That happens inside
    // onDeletePoi_, as the box is already there when the call returns. A refusal, by contrast,
    // raises no box.
    robot().answer("erasePoi", Answer::Held);
    addLocal(poiEntry("desk", 0, 0, "Desk"));
    row("desk").onDeletePoi_();

    EXPECT_EQ(data().pois.count("desk"), 1u) << "kept until the robot's next POI refresh says otherwise";
    ASSERT_EQ(prompts_->boxes().size(), 1u);
    EXPECT_EQ(prompts_->boxes().front().title.toStdString(), "Warning");
    EXPECT_EQ(prompts_->boxes().front().text.toStdString(),
              "The robot did not answer in time. The change may still take effect.\nStep: erase POIs\nPOI: Desk "
              "(desk)\nRobot: Robot SN-1 (SN-1)");
}

TEST_F(PoiManagerWidgetTest, a_burst_of_changes_rebuilds_the_list_once_at_the_next_turn)
{
    widget_.refreshNow();
    // QPointer turns null when the widget is deleted, so it tells whether the row was rebuilt
    // without touching a dead object.
    QPointer<QWidget> first = widget_.rowWidget(0);
    for (int i = 0; i < 5; ++i) emit plugin_->signalAgent().sigUpdatePois();
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(widget_.list()->count(), 2);
    // Added after the five signals but before the event loop runs. The count of 3 shows that the
    // refresh reads the POIs when it runs and not when it was asked for.
    addLocal(poiEntry("new", 0, 0, "New"));
    QCoreApplication::processEvents();
    EXPECT_EQ(widget_.list()->count(), 3);
}

TEST_F(PoiManagerWidgetTest, rows_get_their_widgets_as_they_come_into_view)
{
    // Counting from 10 gives ids p10 to p49, all of the same length, so their order as strings is
    // their order as numbers. With the fixture's two POIs the list is far longer than the 200
    // pixels set below.
    for (int i = 0; i < 40; ++i) addLocal(poiEntry("p" + std::to_string(10 + i), 0, 0, "Row " + std::to_string(10 + i)));
    widget_.resize(240, 200);
    widget_.refreshNow();
    const int last = widget_.list()->count() - 1;
    EXPECT_NE(widget_.rowWidget(0), nullptr);
    EXPECT_EQ(widget_.rowWidget(last), nullptr);
    // No events are processed after the scroll, so the last row must get its widget during the
    // scroll itself.
    widget_.list()->scrollToBottom();
    ASSERT_NE(widget_.rowWidget(last), nullptr);
    // The list item carries the POI id under UserRole. Comparing the two catches a widget that was
    // made for the wrong row.
    EXPECT_EQ(widget_.rowWidget(last)->poiId(), widget_.list()->item(last)->data(Qt::UserRole).toString());
}

TEST_F(PoiManagerWidgetTest, hovering_a_row_highlights_its_poi)
{
    PoiWidget& room = row("room");
    QEvent enter(QEvent::Enter);
    // Enter and leave are sent straight to the row, so the result does not depend on where the
    // real pointer is. Leaving sets the highlighted id back to the empty string.
    QCoreApplication::sendEvent(&room, &enter);
    EXPECT_EQ(plugin_->getLayer()->highlightedPoiId(), "room");
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&room, &leave);
    EXPECT_EQ(plugin_->getLayer()->highlightedPoiId(), "");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
