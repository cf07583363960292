// The patrol plug-in object: its library through the host's loader, its
// refusal without the POI plug-in, the four commands' attributes and enabled
// rules, the add-to-list workmode over the real POI visitor, and the patrol
// ending at a disconnection and at unload.
#include "plugins/tools/patrol/patrol_fixture.h"
#include "tools/patrol/add_to_list_workmode.h"
#include "tools/patrol/patrol_commands.h"
#include "tools/patrol/patrol_layer.h"

#include "app/plugin_host/plugin_host_harness.h"
#include "commands/command_manager_service.h"
#include "host_api/plugin_host/plugin_loader.h"
#include "poi/layer/poi_layer.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/fake_poi_plugin_visitor.h"
#include "support/app/null_view.h"
#include "support/app/recording_command_manager.h"
#include "support/app/recording_workmode.h"
#include "support/app/screenshot.h"
#include "support/thread_count.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>
#include <QTabWidget>

#include <boost/filesystem.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Ids = std::vector<std::string>;
using Orders = std::map<std::string, std::vector<int>>;
using vemo::plugin::PluginState;
using ::pilotdeck::test::threadCount;
using ::pilotdeck::test::threadCountFallingTo;

// The patrol's own commands in the context (the POI plug-in beside it has its own).
Ids commandIds(context::IContext& context)
{
    Ids ids;
    // The ids come out in the context's own order, which the loader test compares as it stands.
    // Services that are not commands fail the cast and are skipped.
    for (const auto& service : context.getAllServices()) {
        const auto command = boost::dynamic_pointer_cast<ICommand>(service);
        if (command && command->getId().rfind("pilotdeck.plugin.patrol.", 0) == 0) ids.push_back(command->getId());
    }
    return ids;
}

// Returns null when no service has the id, so a caller that dereferences the result needs the
// plug-in to be initialised.
boost::shared_ptr<ICommand> commandOf(context::IContext& context, const std::string& id)
{
    for (const auto& service : context.getAllServices()) {
        const auto command = boost::dynamic_pointer_cast<ICommand>(service);
        if (command && command->getId() == id) return command;
    }
    return nullptr;
}

// In the order in which the context lists the services, not in menu order: the menu starts with
// the toggle and the via-track command.
const Ids patrolCommands = {AddToListCmd::commandId, ClearListCmd::commandId, ToggleCmd::commandId,
                            ViaVtrackCmd::commandId};

TEST(PatrolLibrary, the_loader_opens_it_and_it_starts_only_beside_the_poi_visitor)
{
    pilotdeck::test::PluginHostHarness harness;
    const std::string folder = pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.patrol";
    for (const char* icon : {"start_patrol.png", "stop_patrol.png", "via_vtrack.png", "add_to_patrol_list.png",
                             "clear_list.png", "landmark_selected.png"}) {
        EXPECT_TRUE(boost::filesystem::is_regular_file(folder + "/res/images/icons/" + icon)) << icon;
    }
    PluginLoader loader(harness.host, folder, "pilotdeck.plugin.patrol");
    EXPECT_EQ(loader.getName(), "Kairon Patrol");
    const auto plugin = loader.getOrCreatePlugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getIdentifier(), "pilotdeck.plugin.patrol");
    EXPECT_THAT(plugin->getDependencies(), ElementsAre("pilotdeck.plugin.poi"));
    plugin->setPluginDirectory(folder);
    // The harness context has no POI visitor yet, so the plug-in must refuse and stay in the
    // created state. The same object is initialised again below, which works only if the refusal
    // left nothing half done.
    EXPECT_FALSE(plugin->initialize(harness.host));
    EXPECT_EQ(plugin->getState(), PluginState::created);
    EXPECT_THAT(commandIds(*harness.context), IsEmpty());

    const auto commands = boost::make_shared<RecordingCommandManager>();
    harness.context->addService(commands);
    // A fake visitor in the context is enough; the real POI plug-in does not have to be loaded.
    harness.context->addService(boost::make_shared<FakePoiPluginVisitor>());
    ASSERT_TRUE(plugin->initialize(harness.host));
    EXPECT_EQ(plugin->getState(), PluginState::running);
    EXPECT_EQ(commandIds(*harness.context), patrolCommands);
    plugin->finalize();
    EXPECT_EQ(plugin->getState(), PluginState::finalized);
    EXPECT_THAT(commandIds(*harness.context), IsEmpty());
    // Counted over the whole life of the plug-in, finalize included: four entries for four
    // commands.
    EXPECT_EQ(commands->journal().size(), 4u);
}

// Uses the host fixture directly, so no POI plug-in has been initialised when the patrol is.
class PatrolWithoutPoiTest : public PatrolHostFixture {};

TEST_F(PatrolWithoutPoiTest, initialize_fails_and_registers_nothing_not_even_robot_callbacks)
{
    auto& connected = host_.robots->robotConnectedEvent();
    auto& disconnected = host_.robots->robotDisconnectedEvent();
    // Connects an empty callback, notes its handle id and removes it again. Ids go up by one per
    // connection, so the difference between two probes tells how many callbacks were connected in
    // between, even if they were disconnected afterwards.
    const auto probe = [](IRobotManager::RobotEvent& event) {
        const auto handle = event.connect([](const boost::shared_ptr<IRobot>&) {});
        event.disconnect(handle.id);
        return handle.id;
    };
    const int connectedBefore = probe(connected);
    const int disconnectedBefore = probe(disconnected);
    const size_t services = host_.context->getAllServices().size();
    EXPECT_FALSE(patrol_->initialize(pluginHost_));
    // Tried twice, so that a first refusal cannot leave something behind that lets the second
    // attempt through.
    EXPECT_FALSE(patrol_->initialize(pluginHost_));
    // If the first probe got id 5, the second must get 6. A single callback connected by either
    // attempt would have made it 7.
    EXPECT_EQ(probe(connected), connectedBefore + 1);
    EXPECT_EQ(probe(disconnected), disconnectedBefore + 1);
    EXPECT_EQ(host_.context->getAllServices().size(), services);
    EXPECT_EQ(patrol_->getPatrolController(), nullptr);
    EXPECT_EQ(layers_->layerById(PatrolLayer::layerId), nullptr);
}

class PatrolPluginTest : public PatrolFixture {
protected:
    PatrolPluginTest()
    {
        // Attached by hand in the test, as the hover checks read the highlighted icon from this
        // layer.
        poi_->getLayer()->attachRobot(&data(), view_.frontEnd());
        // Holding the commands keeps the objects alive during the test. When finalize empties the
        // context, it is therefore because the commands were removed, not because they had
        // expired.
        for (const std::string& id : patrolCommands) commands_.push_back(commandOf(*host_.context, id));
    }
    ICommand& command(const std::string& id) { return *commandOf(*host_.context, id); }
    ICommand& addCommand() { return command(AddToListCmd::commandId); }
    Orders orders()
    {
        Orders all;
        for (const auto& entry : patrol().listSnapshot()) all[entry.first] = entry.second.orders;
        return all;
    }
    // POIs at (2, 2) and (5, 2) m: their icons stand on pixels (200, 200) and (500, 200).
    void placePois()
    {
        addLocal(poiEntry("desk", 2, 2));
        addLocal(poiEntry("door", 5, 2));
        frame();
    }

    NullView view_{&data()};
    std::vector<boost::shared_ptr<ICommand>> commands_;
};

TEST_F(PatrolPluginTest, the_four_commands_sit_on_the_patrol_tab_in_order)
{
    const struct {
        const char* id;
        const char* name;
        int menuOrder;
        int buttonFlags;
        const char* icon;
        const char* text;
    } cases[] = {
        {ToggleCmd::commandId, "toggle status", 0, 1, "res/images/icons/start_patrol.png", "Start"},
        {ViaVtrackCmd::commandId, "via track", 1, 1, "res/images/icons/via_vtrack.png", "Via track"},
        {AddToListCmd::commandId, "Add to list", 2, 1, "res/images/icons/add_to_patrol_list.png", "Add to\nList"},
        {ClearListCmd::commandId, "Clear list", 3, 0, "res/images/icons/clear_list.png", "Clear\nList"},
    };
    // The icon and text are the same for the empty state and for the tooltip. The toggle's Start
    // and its icon hold while no patrol runs; the next test sees them change.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.id);
        ICommand& cmd = command(row.id);
        EXPECT_EQ(cmd.getPlugin(), patrol_);
        EXPECT_EQ(cmd.getName(), row.name);
        EXPECT_TRUE(cmd.isInMenu());
        EXPECT_EQ(cmd.getCategory(), "Patrol");
        EXPECT_EQ(cmd.getMenuOrder(), row.menuOrder);
        EXPECT_FALSE(cmd.isOnMap());
        EXPECT_EQ(cmd.getMapGroup(), 255);
        EXPECT_EQ(cmd.getMapOrder(), 255);
        EXPECT_EQ(cmd.getButtonFlags(), row.buttonFlags);
        EXPECT_EQ(cmd.getIcon(""), row.icon);
        EXPECT_EQ(cmd.getIcon("tooltip"), row.icon);
        EXPECT_EQ(cmd.getText(""), row.text);
        EXPECT_EQ(cmd.getText("tooltip"), row.text);
        EXPECT_EQ(cmd.getAutoRepeatDelay(), 300);
        EXPECT_EQ(cmd.getAutoRepeatInterval(), 300);
        EXPECT_FALSE(cmd.isChecked());
    }
}

TEST_F(PatrolPluginTest, enabled_rules_follow_the_robots_pois_the_patrol_and_track_support)
{
    // Toggle, via track, add, clear.
    using Enabled = std::vector<bool>;
    // Looks the commands up and asks them again at each call, so each expectation sees the state
    // at that moment.
    const auto enabled = [this] {
        return Enabled{command(ToggleCmd::commandId).isEnabled(), command(ViaVtrackCmd::commandId).isEnabled(),
                       addCommand().isEnabled(), command(ClearListCmd::commandId).isEnabled()};
    };
    // Via track is the exception among the four: it depends on the robot's track support and not
    // on its POIs, so it is enabled on a robot without any.
    EXPECT_EQ(enabled(), (Enabled{false, true, false, false})) << "no POIs on the robot";
    placePois();
    EXPECT_EQ(enabled(), (Enabled{true, true, true, true})) << "POIs, no patrol";
    robot().setVirtualTrackSupported(false);
    EXPECT_EQ(enabled(), (Enabled{true, false, true, true})) << "no track support";
    // Restored before the patrol starts, because via track has to be executable for the route mode
    // checked below.
    robot().setVirtualTrackSupported(true);

    addCommand().execute(nullptr);
    patrol().addToList(data().pois.at("desk"));
    // Must come before the toggle: once the patrol runs, via track is disabled and the choice is
    // already part of the first route.
    command(ViaVtrackCmd::commandId).execute(nullptr);
    command(ToggleCmd::commandId).execute(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(enabled(), (Enabled{true, false, false, false})) << "patrolling";
    EXPECT_TRUE(command(ToggleCmd::commandId).isChecked());
    EXPECT_EQ(command(ToggleCmd::commandId).getText(""), "Stop");
    EXPECT_EQ(command(ToggleCmd::commandId).getIcon(""), "res/images/icons/stop_patrol.png");
    // Starting a patrol disables the add command but leaves its workmode in the workspace.
    EXPECT_NE(host_.workspace->findWorkmode(AddToListWorkmode::workmodeId), nullptr);
    EXPECT_EQ(robot().lastMoveOptions().mode, 1) << "the first route goes via the tracks";

    // The same command stops a running patrol. Waiting for the worker afterwards makes sure the
    // patrol is over before the checked states are read.
    command(ToggleCmd::commandId).execute(nullptr);
    patrol().waitWorker();
    EXPECT_FALSE(command(ToggleCmd::commandId).isChecked());
    EXPECT_TRUE(command(ViaVtrackCmd::commandId).isChecked()) << "via track survives a stop";

    // The clock is not stepped after this, so no sync pass has dropped the desk from the list.
    // Clear is disabled here by the missing POIs, not by an empty list.
    data().pois.clear();
    frame();
    EXPECT_EQ(enabled(), (Enabled{false, true, false, false})) << "no POIs, list entries left";

    host_.robots->setSelectedRobot(nullptr);
    EXPECT_EQ(enabled(), (Enabled{false, false, false, false})) << "no robot";
}

TEST_F(PatrolPluginTest, add_to_list_picks_clicked_icons_and_highlights_the_hovered_one)
{
    placePois();
    addCommand().execute(nullptr);
    EXPECT_TRUE(addCommand().isChecked());
    // The icons stand on their points, so y 190 is ten pixels above the door's point and hits its
    // icon. The next move, to x 350, is halfway between the two icons and must take the highlight
    // away.
    host_.move(QPoint(500, 190));
    EXPECT_EQ(poi_->getLayer()->highlightedPoiId(), "door");
    host_.move(QPoint(350, 190));
    EXPECT_EQ(poi_->getLayer()->highlightedPoiId(), "");
    // Each click adds a visit, repeated or not: three on the desk give 0, 1 and 2, and the door
    // follows with 3.
    for (int click = 0; click < 3; ++click) host_.click(Qt::LeftButton, QPoint(200, 190));
    host_.click(Qt::LeftButton, QPoint(500, 190));
    EXPECT_EQ(orders(), (Orders{{"desk", {0, 1, 2}}, {"door", {3}}}));

    // A drag, an empty spot and the right button add nothing.
    host_.press(Qt::LeftButton, QPoint(200, 190));
    // Press and release are four pixels apart on the same icon, which already counts as a drag
    // rather than a click.
    host_.release(Qt::LeftButton, QPoint(204, 190));
    host_.click(Qt::LeftButton, QPoint(350, 190));
    host_.click(Qt::RightButton, QPoint(500, 190));
    EXPECT_EQ(patrol().orderCount(), 4);

    // Leaving the workmode another way unchecks the button; executing again removes it.
    host_.workspace->pushWorkmode(boost::make_shared<RecordingWorkmode>("other"));
    EXPECT_FALSE(addCommand().isChecked());
    // Empties the workspace first, so that the first execute below brings the workmode in and the
    // second one takes it out.
    host_.workspace->resetWorkmodes();
    addCommand().execute(nullptr);
    addCommand().execute(nullptr);
    EXPECT_FALSE(addCommand().isChecked());
    EXPECT_EQ(host_.workspace->findWorkmode(AddToListWorkmode::workmodeId), nullptr);
}

TEST_F(PatrolPluginTest, a_disconnection_while_patrolling_stops_the_patrol)
{
    placePois();
    patrol().addToList(data().pois.at("desk"));
    // Queued before the start, so that the patrol's first route gets this action and its cancels
    // can be counted.
    const auto route = scripted("moveTo");
    command(ToggleCmd::commandId).execute(nullptr);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(patrol().isRunning());
    // The event is fired directly with the connected robot while the patrol waits on its route;
    // the plug-in has to react to the event itself.
    host_.robots->robotDisconnectedEvent().fire(host_.robots->connectRobot());
    patrol().waitWorker();
    EXPECT_FALSE(patrol().isRunning());
    EXPECT_EQ(route->cancels(), 1);
    EXPECT_EQ(command(ToggleCmd::commandId).getText(""), "Start");
    // Runs the event loop until the box appears, for at most ten seconds. The extra frame and
    // event pass after it would bring up a second box, which the exact match on one entry would
    // catch.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !prompts_->boxes().empty(); }, 10000));
    frame();
    QCoreApplication::processEvents();
    EXPECT_THAT(prompts_->journal(), ElementsAre("box Patrol: The connection to robot SN-1 was lost during \"Patrol\": it may not have finished."));
}

TEST_F(PatrolPluginTest, a_patrol_the_robot_ends_is_said_once_with_why_and_a_stop_is_not)
{
    const struct {
        const char* label;
        std::vector<Answer> answers;
        std::string box;
        std::string details;
    } rows[] = {
        {"connection dropped", {Answer::Failed}, "box Patrol: The connection to robot SN-1 was lost during \"Patrol\": it may not have finished.", "connection fail"},
        {"robot refused", {Answer::Broken},
         "box Patrol: The patrol stopped: The robot could not carry out the operation.", "operation fail"},
        {"nothing sent", {Answer::Empty}, "box Patrol: The connection to robot SN-1 was lost during \"Patrol\": it may not have finished.", ""},
        {"a later route failed", {Answer::Done, Answer::Failed}, "box Patrol: The connection to robot SN-1 was lost during \"Patrol\": it may not have finished.",
         "connection fail"},
    };
    placePois();
    patrol().addToList(data().pois.at("desk"));
    // The rows share one list and one robot. Each toggle starts a patrol only because the previous
    // row's patrol has ended by itself; if one were still running, the toggle would stop it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // The boxes pile up over the rows, so each row compares with the count at its own start.
        const size_t before = prompts_->boxes().size();
        // One answer per moveTo, in order. In the last row the first route succeeds and the second
        // one fails.
        robot().answerNext("moveTo", row.answers);
        command(ToggleCmd::commandId).execute(nullptr);
        ASSERT_TRUE(settle());
        // Eleven steps of 100 ms, enough for the last row to finish its first route, send the
        // second and see it fail.
        step(1000 + 100);
        patrol().waitWorker();
        frame();
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_->boxes().size() > before; }, 10000));
        // A second frame gives a repeated message the chance to show, so the exact count of one
        // more box proves that it is said once.
        frame();
        QCoreApplication::processEvents();
        ASSERT_EQ(prompts_->boxes().size(), before + 1);
        EXPECT_EQ(prompts_->journal().back(), row.box);
        EXPECT_EQ(prompts_->boxes().back().detailedText.toStdString(), row.details);
        EXPECT_EQ(prompts_->boxes().back().icon, QMessageBox::Warning);
    }
    // The list still holds the desk, and this patrol is ended by the toggle instead of by the
    // robot. Frame and event pass are the same as above, so a box would have had its chance to
    // appear.
    const size_t before = prompts_->boxes().size();
    command(ToggleCmd::commandId).execute(nullptr);
    ASSERT_TRUE(settle());
    command(ToggleCmd::commandId).execute(nullptr);
    patrol().waitWorker();
    frame();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts_->boxes().size(), before) << "the operator's Stop was said";
}

// The robot takes the route and never answers: after the controller's 30 s
// request wait the patrol ends, said once, as an operator who chose 中文 reads it.
TEST_F(PatrolPluginTest, under_chinese_a_route_the_robot_never_answers_ends_the_patrol_saying_so)
{
    // Stays in scope until the end of the test, so the translations are in place when the box text
    // is made.
    const ChineseTranslators chinese(patrolPluginFolder);
    ASSERT_TRUE(chinese.loaded());
    placePois();
    patrol().addToList(data().pois.at("desk"));
    // A held answer stays open until releaseHeld at the end of the test, so nothing but the
    // controller's own wait can end this patrol.
    robot().answerNext("moveTo", {Answer::Held});
    command(ToggleCmd::commandId).execute(nullptr);
    ASSERT_TRUE(settle());
    // After 1.1 s the route is out and the patrol must still be waiting. The next 30 s bring the
    // clock to 31.1 s after the start, past the request wait.
    step(1000 + 100);
    ASSERT_EQ(routes().size(), 1u);
    EXPECT_TRUE(patrol().isRunning()) << "still waiting for the robot";
    step(30000);
    patrol().waitWorker();
    EXPECT_FALSE(patrol().isRunning());
    frame();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !prompts_->boxes().empty(); }, 10000));
    frame();
    QCoreApplication::processEvents();
    // Checked after a further frame and event pass, so one box means that the timeout was not said
    // twice.
    ASSERT_EQ(prompts_->boxes().size(), 1u);
    const MessageBoxPrompt& box = prompts_->boxes()[0];
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.title.toStdString(), "巡逻");
    EXPECT_EQ(box.text.toStdString(), "巡逻已停止：机器人未及时响应。");
    EXPECT_FALSE(saveBoxPicture(box, "patrol_unanswered_zh").empty());
    // Released after the checks, when the patrol has already given up on the route.
    robot().releaseHeld();
}

TEST_F(PatrolPluginTest, screenshot_of_the_patrol_tab_while_patrolling_via_the_tracks)
{
    // The real command manager, added to the context here because the tabs are what this test
    // looks at.
    const auto manager = CommandManagerService::create(host_.shell, host_.context);
    host_.context->addService(manager);
    host_.shell.mainWindow()->resize(900, 600);
    host_.shell.mainWindow()->show();
    placePois();
    for (const char* id : {"desk", "door", "desk"}) patrol().addToList(data().pois.at(id));
    manager->reloadCommands();
    // Before the toggle, since via track cannot be chosen while the patrol runs.
    command(ViaVtrackCmd::commandId).execute(nullptr);
    command(ToggleCmd::commandId).execute(nullptr);
    ASSERT_TRUE(settle());
    // Rebuilt after the start, then updated, so that the buttons show the running patrol. Events
    // are processed after each step to let the widgets settle before the picture is taken.
    manager->rebuildCategoryTabs();
    QCoreApplication::processEvents();
    manager->updateCommands();
    QCoreApplication::processEvents();
    QTabWidget& tabs = *host_.shell.topMenuWidget();
    // Stays at -1 when no tab has that title, which the assertion below turns into a failure
    // before the index is used.
    int patrolTab = -1;
    for (int i = 0; i < tabs.count(); ++i) {
        if (tabs.tabText(i) == "Patrol") patrolTab = i;
    }
    ASSERT_GE(patrolTab, 0);
    tabs.setCurrentIndex(patrolTab);
    tabs.setFixedHeight(tabs.sizeHint().height());
    QCoreApplication::processEvents();
    EXPECT_TRUE(tabs.grab().save(screenshotPath("patrol_tab.png")));
    // The patrol is ended and its worker awaited before the manager leaves the context, so no
    // thread is still patrolling during the teardown.
    patrol().stop();
    patrol().waitWorker();
    host_.context->removeService(manager);
}

// A connection rebuilds the tabs before the robot's POIs and its features
// reach the host; the frame that brings them rebuilds them once more, so the
// Patrol tab is there from the first connection on, and goes with the last POI.
TEST_F(PatrolPluginTest, the_patrol_tab_follows_the_pois_arriving_after_the_tabs_were_built)
{
    // With track support, via track would stay enabled on a robot without POIs. Without it none of
    // the four commands is enabled until POIs arrive, which is the case the missing tab stands
    // for.
    robot().setVirtualTrackSupported(false);
    const auto manager = CommandManagerService::create(host_.shell, host_.context);
    host_.context->addService(manager);
    manager->reloadCommands();
    manager->rebuildCategoryTabs();
    // Searches the tabs by title at each call, because a rebuild may change their number and
    // order.
    const auto hasPatrolTab = [&] {
        QTabWidget& tabs = *host_.shell.topMenuWidget();
        for (int i = 0; i < tabs.count(); ++i)
            if (tabs.tabText(i) == "Patrol") return true;
        return false;
    };
    // A frame that brings no POIs must not make the tab appear.
    frame();
    EXPECT_FALSE(hasPatrolTab());
    // No rebuild is asked for here: the frame at the end of placePois has to bring the tab by
    // itself.
    placePois();
    EXPECT_TRUE(hasPatrolTab());
    // Both have to go, as one remaining POI would keep the toggle enabled.
    for (const char* id : {"desk", "door"}) data().pois.erase(id);
    frame();
    EXPECT_FALSE(hasPatrolTab());
    host_.context->removeService(manager);
}

TEST_F(PatrolPluginTest, unloading_while_patrolling_cancels_the_route_waits_and_leaves_no_thread)
{
    placePois();
    patrol().addToList(data().pois.at("desk"));
    const auto route = scripted("moveTo");
    command(ToggleCmd::commandId).execute(nullptr);
    // Both threads must have reached their waits before they are counted, or the difference of two
    // below would not hold.
    ASSERT_TRUE(settle());
    // The list-sync thread and the worker.
    const size_t running = threadCount();
    // Called with the patrol still running. The fixture's destructors call finalize again
    // afterwards, so it has to bear being repeated.
    patrol_->finalize();
    EXPECT_EQ(route->cancels(), 1);
    // The controller is gone from here on, so the patrol() helper, which dereferences it, must not
    // be used below this line.
    EXPECT_EQ(patrol_->getPatrolController(), nullptr);
    // Waits for the count to fall instead of reading it once, since the system may list a thread
    // for a moment after it has been joined.
    EXPECT_EQ(threadCountFallingTo(running - 2), running - 2);
    EXPECT_THAT(commandIds(*host_.context), IsEmpty());
    EXPECT_EQ(layers_->layerById(PatrolLayer::layerId), nullptr);
    // The log capture outlives the controller. The worker's closing line as the last one shows
    // that the worker ran to its end.
    EXPECT_EQ(patrolLog().back(), "worker, end.");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
