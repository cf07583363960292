// The scheduling-point managers of the restricted and elevator plug-ins on the
// real workspace with the recording controller: the panel's list and limit,
// what each change stores and sends, the two map workmodes, the context menu,
// the dock and the panel following the selection.
#include "area_members.h"

#include "areas/common/area_metadata.h"
#include "areas/elevator_area/elevator_area_commands.h"
#include "areas/schedule_area/schedule_area_commands.h"
#include "core/metadata_json.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/recording_command_manager.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/app/workspace_host.h"
#include "support/test_executable.h"
#include "host_api/widgets/text_contrast.h"
#include "widgets/dock_widget.h"
#include "workspace/pilot_deck_main_service.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QMainWindow>
#include <QTest>

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using pilotdeck::test::area;
using testing::ElementsAre;
using testing::IsEmpty;

const std::string restrictedManager = "pilotdeck.plugin.schedule_area.command_extra_restricted_point_manager";
const std::string elevatorManager = "pilotdeck.plugin.elevator_area.command_extra_scheduling_point_manager";

// What a test needs to know of a member.
struct Member {
    const char* label;
    ArtifactUsage usage;
    std::string manager;
    const char* key;
    size_t most;
    const char* full;
    const char* update;
    const char* createText;
    const char* moveText;
    const char* removeAllText;
    const char* createWorkmode;
    const char* moveWorkmode;
};

const Member restrictedArea{"restricted",
                        ArtifactUsage::RestrictedArea,
                        restrictedManager,
                        area_keys::restrictedSchedulingPoints,
                        6,
                        "The number of schedule points reaches the maximum.",
                        "Failed to update restricted area:",
                        "Create Schedule Point",
                        "Move Schedule Point",
                        "Remove all Schedule Points",
                        "pilotdeck.plugin.schedule_area.workmode_create_restricted_point",
                        "pilotdeck.plugin.schedule_area.workmode_move_restricted_point"};
const Member elevatorArea{"elevator",
                      ArtifactUsage::ElevatorArea,
                      elevatorManager,
                      area_keys::elevatorExtraFrontSchedulingPoints,
                      3,
                      "The number of scheduling points reaches the maximum.",
                      "Failed to update elevator area:",
                      "Create Scheduling Point",
                      "Move Scheduling Point",
                      "Remove all Scheduling Points",
                      "pilotdeck.plugin.elevator_area.workmode_create_scheduling_point",
                      "pilotdeck.plugin.elevator_area.workmode_move_scheduling_point"};
const Member* const members[] = {&restrictedArea, &elevatorArea};

// The member's list form of these points.
void storePoints(const Member& member, RectangleArea& made, const std::vector<core::Location>& points)
{
    if (member.usage == ArtifactUsage::RestrictedArea)
        writeRestrictedLocations(made.metadata, points);
    else
        writeFrontLocations(made.metadata, points);
}

// An area of the member with these stored points.
RectangleArea areaWith(const Member& member, uint32_t id, const std::vector<core::Location>& points)
{
    RectangleArea made = area(id, member.usage, 0, 0, 4, 0, 1);
    storePoints(member, made, points);
    return made;
}

std::vector<core::Location> pointsAlong(size_t count)
{
    std::vector<core::Location> points;
    for (size_t i = 0; i < count; ++i)
        points.push_back({double(i), 1, 0});
    return points;
}

class SchedulingPointPanelTest : public testing::Test {
public:
    // Real docks: the main service over the stub main window instead of the fake's journal.
    explicit SchedulingPointPanelTest(bool realDocks = false)
    {
        if (realDocks)
            docks_ = PilotDeckMainService::create(host_.shell, host_.context);
        host_.context->addService(commands_);
        host_.context->addService(docks_);
        host_.robots->connectRobot();
        start<ScheduleAreaPlugin>();
        start<ElevatorAreaPlugin>();
        // As the host does once the plug-ins are in: the managers' dependency is bound.
        EXPECT_TRUE(host_.context->startAllServices());
    }
    ~SchedulingPointPanelTest() override
    {
        for (const auto& finalize : finalizers_)
            finalize();
        host_.context->removeService(docks_);
        host_.context->removeService(commands_);
    }

    template <class Plugin>
    void start()
    {
        const auto plugin = boost::make_shared<Plugin>();
        // The built folder, for the restricted list's icon.
        plugin->setPluginDirectory(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) + "/" +
                                   Plugin::values().identifier);
        EXPECT_TRUE(plugin->initialize(pluginHost_));
        for (const auto& made : plugin->commands())
            commands_->addCommand(made.command);
        finalizers_.push_back([plugin] { plugin->finalize(); });
    }
    ICommand& command(const std::string& id)
    {
        const auto found = commands_->command(id);
        EXPECT_TRUE(found) << id;
        return *found;
    }
    FakeRobotData& data() { return host_.robots->robotData(); }
    RecordingController& robot() { return *host_.robots->controller(); }
    std::vector<std::string> sent()
    {
        return robot().journalOf({"addRectangleArea", "editRectangleArea", "removeRectangleAreaByIds"});
    }
    // The robot holds it and it is the one selected.
    void select(const RectangleArea& selected)
    {
        data().areas.push_back(selected);
        host_.workspace->addAreaItem(int(selected.usage), selected);
    }
    SchedulingPointPanelBase* panel(const Member& member)
    {
        if (member.usage == ArtifactUsage::RestrictedArea)
            return dynamic_cast<ExtraRestrictedPointMgrCommand&>(command(member.manager)).panel();
        return dynamic_cast<ExtraSchePointMgrCommand&>(command(member.manager)).panel();
    }
    // Selects the area alone and runs the member's manager on it.
    SchedulingPointPanelBase& open(const Member& member, const RectangleArea& selected)
    {
        host_.workspace->clearAreaItems();
        select(selected);
        command(member.manager).execute(nullptr);
        SchedulingPointPanelBase* shown = panel(member);
        EXPECT_TRUE(shown);
        shown->resize(240, 400);
        shown->show();
        QApplication::processEvents();
        return *shown;
    }
    static std::vector<std::string> labels(SchedulingPointPanelBase& shown)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < shown.list()->count(); ++i)
            texts.push_back(shown.list()->item(i)->text().toStdString());
        return texts;
    }
    // The panel's context menu over the row's item, or over empty space for -1,
    // choosing the action with that text when one is given.
    void menu(SchedulingPointPanelBase& shown, int row, const QString& choose = {})
    {
        QWidget* viewport = shown.list()->viewport();
        const QPoint inViewport = row >= 0 ? shown.list()->visualItemRect(shown.list()->item(row)).center()
                                           : QPoint(5, viewport->height() - 5);
        const QPoint at = viewport->mapTo(&shown, inViewport);
        if (!choose.isEmpty())
            prompts_->chooseMenuAction(choose);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, shown.mapToGlobal(at));
        QApplication::sendEvent(&shown, &event);
    }
    static QAction* action(SchedulingPointPanelBase& shown, const QString& text)
    {
        for (QAction* found : shown.findChildren<QAction*>()) {
            if (found->text() == text)
                return found;
        }
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
    // What the last add or edit stored under the key.
    std::string stored(const Member& member)
    {
        const auto& metadata = robot().lastArea().metadata;
        const auto found = metadata.find(member.key);
        return found == metadata.end() ? "(none)" : found->second;
    }

    ScriptedPromptRunner::Scope prompts_;
    WorkspaceHost host_;
    boost::shared_ptr<RecordingCommandManager> commands_ = boost::make_shared<RecordingCommandManager>();
    boost::shared_ptr<FakePilotDeckMain> main_ = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<context::IService> docks_ = main_;
    boost::shared_ptr<FakePluginHost> pluginHost_ = boost::make_shared<FakePluginHost>(host_.context);
    std::vector<std::function<void()>> finalizers_;
};

TEST_F(SchedulingPointPanelTest, names_start_at_the_members_first_ordinal_and_keep_the_stored_order)
{
    SchedulingPointPanelBase& two = open(elevatorArea, areaWith(elevatorArea, 3, pointsAlong(2)));
    EXPECT_THAT(labels(two), ElementsAre("2nd", "3rd"));
    open(elevatorArea, areaWith(elevatorArea, 4, {}));
    EXPECT_THAT(labels(*panel(elevatorArea)), IsEmpty());

    // Eleven stored points: more than may be added, still listed and kept in order.
    SchedulingPointPanelBase& eleven = open(restrictedArea, areaWith(restrictedArea, 5, pointsAlong(11)));
    EXPECT_THAT(labels(eleven), ElementsAre("1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th",
                                            "11th"));
    eleven.addAt({20, 20, 0});
    EXPECT_EQ(prompts_->boxes().back().text, restrictedArea.full);
    EXPECT_THAT(sent(), IsEmpty());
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
        data().areas.clear();
        SchedulingPointPanelBase& shown = open(*member, areaWith(*member, 7, {}));
        const size_t before = sent().size();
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
    menu(shown, 1, "Remove");
    EXPECT_THAT(labels(shown), ElementsAre("1st", "2nd"));
    ASSERT_EQ(shown.points().size(), 2u);
    EXPECT_EQ(shown.points()[1].x, 2);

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
        std::vector<core::Location> back{{1, 1, 0}};
        EXPECT_TRUE(row.member.usage == ArtifactUsage::RestrictedArea
                        ? readRestrictedLocations(robot().lastArea().metadata, back)
                        : readFrontLocations(robot().lastArea().metadata, back));
        EXPECT_THAT(back, IsEmpty());
    }
}

TEST_F(SchedulingPointPanelTest, stored_values_round_for_the_elevator_and_narrow_for_the_restricted)
{
    SchedulingPointPanelBase& lift = open(elevatorArea, areaWith(elevatorArea, 3, {}));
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
    EXPECT_EQ(json[0]["x"].asDouble(), double(1.1f));
}

TEST_F(SchedulingPointPanelTest, a_click_on_the_map_adds_and_a_drag_moves_the_current_point)
{
    SchedulingPointPanelBase& shown = open(restrictedArea, areaWith(restrictedArea, 5, pointsAlong(2)));
    menu(shown, -1, restrictedArea.createText);
    EXPECT_EQ(host_.workspace->currentWorkmode()->id(), restrictedArea.createWorkmode);
    EXPECT_EQ(host_.workspace->cursorShape(), WorkspaceCursor::PointingHand);
    // A press and release one pixel apart adds nothing.
    host_.press(Qt::LeftButton, QPoint(100, 100));
    host_.release(Qt::LeftButton, QPoint(101, 100));
    EXPECT_EQ(shown.points().size(), 2u);
    host_.click(Qt::LeftButton, QPoint(250, 150));
    ASSERT_EQ(shown.points().size(), 3u);
    EXPECT_FLOAT_EQ(float(shown.points()[2].x), 2.5f);
    EXPECT_FLOAT_EQ(float(shown.points()[2].y), 1.5f);
    // Nor does a click off the map.
    host_.view.setDeadRegion(QRect(0, 0, 50, 50));
    host_.click(Qt::LeftButton, QPoint(20, 20));
    EXPECT_EQ(shown.points().size(), 3u);
    // Nor a right click, which also ends the workmode as on any map click.
    host_.click(Qt::RightButton, QPoint(100, 100));
    EXPECT_EQ(shown.points().size(), 3u);
    EXPECT_EQ(host_.workspace->findWorkmode(restrictedArea.createWorkmode), nullptr);

    // Move the first point: the drag may start anywhere; the point jumps to the release.
    menu(shown, 0, restrictedArea.moveText);
    EXPECT_EQ(host_.workspace->currentWorkmode()->id(), restrictedArea.moveWorkmode);
    EXPECT_EQ(host_.workspace->findWorkmode(restrictedArea.createWorkmode), nullptr);
    EXPECT_EQ(host_.workspace->cursorShape(), WorkspaceCursor::SizeAll);
    const size_t before = sent().size();
    host_.press(Qt::LeftButton, QPoint(600, 600));
    host_.move(QPoint(500, 400), Qt::LeftButton);
    EXPECT_EQ(sent().size(), before);
    host_.move(QPoint(420, 330), Qt::LeftButton);
    host_.release(Qt::LeftButton, QPoint(420, 330));
    EXPECT_FLOAT_EQ(float(shown.points()[0].x), 4.2f);
    EXPECT_FLOAT_EQ(float(shown.points()[0].y), 3.3f);
    EXPECT_EQ(sent().size(), before + 1);
    // The drag was the point's: the camera below did not turn with it.
    EXPECT_THAT(host_.view.cameraCalls(), IsEmpty());
    // A drag that ends off the map leaves the point where it is.
    host_.press(Qt::LeftButton, QPoint(300, 300));
    host_.release(Qt::LeftButton, QPoint(20, 20));
    EXPECT_FLOAT_EQ(float(shown.points()[0].x), 4.2f);
    EXPECT_EQ(sent().size(), before + 1);

    // Without a current point (the menu last opened over empty space, or
    // another area loaded since) a drag changes nothing.
    menu(shown, 0);
    shown.setRectangleArea(data().areas.back());
    host_.press(Qt::LeftButton, QPoint(10, 10));
    host_.release(Qt::LeftButton, QPoint(90, 90));
    EXPECT_EQ(sent().size(), before + 1);
    menu(shown, -1);
    host_.press(Qt::LeftButton, QPoint(10, 10));
    host_.release(Qt::LeftButton, QPoint(90, 90));
    EXPECT_EQ(sent().size(), before + 1);
    // The move toggle again takes its workmode off the stack.
    menu(shown, 0, restrictedArea.moveText);
    EXPECT_EQ(host_.workspace->findWorkmode(restrictedArea.moveWorkmode), nullptr);
    EXPECT_EQ(host_.workspace->cursorShape(), WorkspaceCursor::Arrow);
}

TEST_F(SchedulingPointPanelTest, the_context_menu_offers_what_fits_where_it_opens)
{
    SchedulingPointPanelBase& shown = open(elevatorArea, areaWith(elevatorArea, 3, {}));
    QAction* create = action(shown, elevatorArea.createText);
    QAction* removeAll = action(shown, elevatorArea.removeAllText);
    QAction* move = action(shown, elevatorArea.moveText);
    QAction* edit = action(shown, "Edit...");
    QAction* remove = action(shown, "Remove");
    ASSERT_TRUE(create && removeAll && move && edit && remove);

    menu(shown, -1);
    EXPECT_FALSE(create->isChecked());
    EXPECT_FALSE(removeAll->isEnabled());
    menu(shown, -1, elevatorArea.createText);
    host_.click(Qt::LeftButton, QPoint(100, 200));
    menu(shown, -1);
    EXPECT_TRUE(create->isChecked());
    EXPECT_TRUE(removeAll->isEnabled());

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
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "menu 2"), 3);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "menu 3"), 3);

    // Without a workspace no menu opens.
    host_.context->removeService(host_.workspace);
    const size_t menus = prompts_->journal().size();
    menu(shown, 0);
    EXPECT_EQ(prompts_->journal().size(), menus);
    host_.context->addService(host_.workspace);
}

TEST_F(SchedulingPointPanelTest, both_edit_dialogs_start_at_the_point)
{
    for (const Member* member : members) {
        SCOPED_TRACE(member->label);
        SchedulingPointPanelBase& shown = open(*member, areaWith(*member, 9, {{1.5, -2.25, 0}, {3, 4, 0}}));
        double startX = 0;
        double startY = 0;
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
        menu(shown, 1, "Edit...");
        EXPECT_EQ(startX, 3);
        EXPECT_EQ(startY, 4);
        EXPECT_EQ(shown.points()[1].x, 7.5);
        EXPECT_EQ(shown.points()[1].y, -6);
        // Cancelled: nothing changes and nothing is sent.
        const size_t before = sent().size();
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
    EXPECT_EQ(main_->journalOf("addDockWidget").size(), 1u);

    // None selected: the panel's edits still go to its area.
    host_.workspace->clearAreaItems();
    shown.addAt({9, 9, 0});
    EXPECT_EQ(sent().back().substr(0, 22), "editRectangleArea 10 6");
    // The same area selected again does not reload it over the panel's edit.
    host_.workspace->addAreaItem(10, second);
    EXPECT_TRUE(manager.isEnabled());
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
    shown.addAt({3, 3, 0});
    EXPECT_THAT(sent(), ElementsAre("editRectangleArea 10 5 1 1 5 1 1"));
    EXPECT_EQ(robot().lastArea().metadata.at(area_keys::restrictedRobotsNumberLimit), "2\n");
    EXPECT_EQ(shown.points().size(), 2u);

    // A robot without the edit request: removed and added again under the same id.
    robot().answer("editRectangleArea", Answer::Unsupported);
    shown.addAt({4, 4, 0});
    EXPECT_THAT(sent(), ElementsAre("editRectangleArea 10 5 1 1 5 1 1", "editRectangleArea 10 5 1 1 5 1 1",
                                    "removeRectangleAreaByIds 10 5", "addRectangleArea 10 5 1 1 5 1 1"));
    EXPECT_FALSE(shown.update().editSupported());

    // Gone from the robot: nothing is sent and the panel empties.
    data().areas.clear();
    shown.addAt({5, 5, 0});
    EXPECT_EQ(sent().size(), 4u);
    EXPECT_THAT(shown.points(), IsEmpty());
    EXPECT_THAT(labels(shown), IsEmpty());
    shown.addAt({5, 5, 0});
    EXPECT_EQ(sent().size(), 4u);
}

TEST_F(SchedulingPointPanelTest, a_change_needs_the_workspace_and_controller_and_a_failure_is_shown)
{
    SchedulingPointPanelBase& shown = open(elevatorArea, areaWith(elevatorArea, 3, pointsAlong(1)));
    host_.context->removeService(host_.workspace);
    shown.addAt({1, 1, 0});
    host_.context->addService(host_.workspace);
    host_.robots->setSelectedRobot(nullptr);
    shown.addAt({2, 2, 0});
    EXPECT_EQ(shown.points().size(), 1u);
    EXPECT_THAT(sent(), IsEmpty());
    host_.robots->connectRobot();

    robot().setCallHook([](const std::string& line) {
        if (line.rfind("editRectangleArea", 0) == 0)
            throw robot_platforms::OperationFailException("lift offline");
    });
    shown.addAt({3, 3, 0});
    ASSERT_FALSE(prompts_->boxes().empty());
    EXPECT_EQ(prompts_->boxes().back().title, "Error");
    EXPECT_TRUE(prompts_->boxes().back().text.startsWith(elevatorArea.update));
    EXPECT_TRUE(prompts_->boxes().back().text.contains("lift offline"));
    // The change stays and goes out with the next save.
    robot().setCallHook({});
    EXPECT_EQ(shown.points().size(), 2u);
    shown.addAt({4, 4, 0});
    EXPECT_EQ(stored(elevatorArea), "[[0.0,1.0],[3.0,3.0],[4.0,4.0]]\n");
}

TEST_F(SchedulingPointPanelTest, the_dock_is_shown_once_made_and_never_toggled_shut)
{
    open(restrictedArea, areaWith(restrictedArea, 5, {}));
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
    EXPECT_EQ(main_->journalOf("toggleDockWidget").size(), 2u);
}

TEST_F(SchedulingPointPanelTest, execute_leaves_selecting_so_clicks_reach_the_map)
{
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
    EXPECT_EQ(main_->journalOf("addDockWidget").size(), 4u);
}

class SchedulingPointDockTest : public SchedulingPointPanelTest {
public:
    SchedulingPointDockTest() : SchedulingPointPanelTest(true) {}
};

TEST_F(SchedulingPointDockTest, execute_shows_and_raises_the_dock_and_never_hides_it)
{
    const ProgramStyleSheet look;
    QMainWindow& window = *host_.shell.mainWindow();
    window.resize(760, 460);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    SchedulingPointPanelBase& shown = open(restrictedArea, areaWith(restrictedArea, 5, {{1, 2, 0}, {3.5, 2, 0}, {6, -1, 0}}));
    auto* dock = qobject_cast<DockWidget*>(shown.parentWidget());
    ASSERT_TRUE(dock);
    EXPECT_EQ(window.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    EXPECT_EQ(dock->windowTitle(), "Extra Scheduling Points");
    EXPECT_TRUE(dock->isVisible());
    command(restrictedManager).execute(nullptr);
    EXPECT_TRUE(dock->isVisible());

    // Its close button hides it; the next execute brings it back.
    dock->close();
    EXPECT_FALSE(dock->isVisible());
    command(restrictedManager).execute(nullptr);
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(panel(restrictedArea), &shown);

    QApplication::processEvents();
    EXPECT_THAT(labels(shown), ElementsAre("1st", "2nd", "3rd"));
    EXPECT_FALSE(saveScreenshot(window, "scheduling_point_panel").empty());
    // Each point's name reads on its row.
    QListWidget& list = *shown.list();
    for (int row = 0; row < list.count(); ++row) {
        const QRect item = list.visualItemRect(list.item(row)).translated(list.viewport()->pos());
        const TextContrast contrast = sampledTextContrast(list, item);
        EXPECT_GE(contrast.ratio, readableContrast) << list.item(row)->text().toStdString() << ": " << contrast.text;
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
