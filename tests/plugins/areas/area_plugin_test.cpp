// The area template's life cycle against the fake host services, with a test
// kind whose commands, layer and painter are small fixtures and whose other
// values come from each member's row in turn.
#include "area_members.h"

#include "context/application_context.h"
#include "support/app/fake_layer_editors.h"
#include "support/app/fake_map_editor_view.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_robot_manager.h"
#include "support/app/recording_command.h"
#include "support/app/recording_command_manager.h"
#include "support/app/recording_layer.h"
#include "support/app/recording_layer_manager.h"
#include "support/default_log_capture.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::DefaultLogCapture;
using test::FakeAreaEditor;
using test::FakeMapEditorView;
using test::FakePilotDeckMain;
using test::FakePluginHost;
using test::FakeRobotManager;
using test::RecordingCommand;
using test::RecordingCommandManager;
using test::RecordingLayer;
using test::RecordingLayerManager;
using testing::Contains;
using testing::ElementsAreArray;
using testing::HasSubstr;
using plugin::PluginState;

using Note = std::function<void(const std::string&)>;

// An area plug-in whose command, layer and painter rows report their name before they build a
// recording or fake object. The reported names thus give both what initialize made and in which
// order, including a command that was built but could not be registered afterwards.
class TestAreaPlugin : public AreaPlugin<TestAreaPlugin> {
public:
    // Each fixture row calls note with its name when it runs.
    TestAreaPlugin(const AreaKindValues& values, const Note& note)
        : AreaPlugin({values,
                      {commandRow("command_a", note), commandRow("command_b", note)},
                      {[note](const boost::shared_ptr<TestAreaPlugin>& owner) {
                          note("layer");
                          // The layer's id is derived from the plug-in's identifier, so it changes
                          // with the values the plug-in was built from.
                          return boost::make_shared<RecordingLayer>(owner->getIdentifier() + ".layer_test");
                      }},
                      [note](const boost::shared_ptr<IMapEditorView>&) {
                          note("painter");
                          return boost::make_shared<FakeAreaEditor>();
                      }})
    {
    }

    using plugin::detail::PluginLifecycleImpl::translator;

private:
    // Static because it is called while the base class is still being constructed, when no member
    // function of the plug-in may be used yet. The returned row copies name and note, since it
    // runs later, during initialize.
    static AreaKind<TestAreaPlugin>::CommandRow commandRow(const std::string& name, const Note& note)
    {
        return [name, note](const boost::shared_ptr<TestAreaPlugin>& owner) {
            note(name);
            const std::string id = owner->getIdentifier() + "." + name;
            RecordingCommand::State state;
            state.id = id;
            state.plugin = owner;
            const auto command = RecordingCommand::create(state);
            // The service id equals the command id, for example
            // "pilotdeck.plugin.schedule_area.command_b". The set-up test provokes a duplicate by
            // giving another service exactly that id.
            command->setServiceId(id);
            // One object fills both places of the pair, so the recording command also stands for
            // the service that is registered.
            return AreaCommand{command, command};
        };
    }
};

// One bit for each service, so a test can leave one out: all & ~commandManager is 30. A new
// service takes the next free bit, 32, and all has to grow with it to 63.
enum Service : unsigned {
    commandManager = 1,
    main = 2,
    mapEditorView = 4,
    robotManager = 8,
    layerManager = 16,
    all = 31,
};

class AreaPluginTest : public testing::Test {
protected:
    // Several tests return with their services still registered; this empties the context for
    // them.
    ~AreaPluginTest() override { context->removeAllServices(); }

    // Adds without clearing, so a loop has to empty the context before it calls this again, or the
    // same services would be registered twice.
    void provide(unsigned services)
    {
        if (services & commandManager) context->addService(commands);
        if (services & main) context->addService(mainService);
        if (services & mapEditorView) context->addService(view);
        if (services & robotManager) context->addService(robots);
        if (services & layerManager) context->addService(layers);
    }
    // The schedule area's values are the default, which is why expected ids and log names in the
    // tests contain schedule_area. The callback holds a bare pointer to the fixture, so the
    // plug-in's rows must not run after the fixture is gone.
    boost::shared_ptr<TestAreaPlugin> makePlugin(const AreaKindValues& values = ScheduleAreaPlugin::values())
    {
        return boost::make_shared<TestAreaPlugin>(values, [this](const std::string& name) { noteRow(name); });
    }
    std::vector<std::string> commandsInContext()
    {
        std::vector<std::string> ids;
        // Picks out commands by type, whoever registered them, so a foreign command such as the
        // blocker is listed too, under its own id and not its service id.
        for (const auto& service : context->getAllServices())
            if (const auto command = boost::dynamic_pointer_cast<ICommand>(service)) ids.push_back(command->getId());
        return ids;
    }
    // Counts over the whole journal of the current command manager. Callers compare two readings,
    // because earlier rounds with the same manager have already left entries.
    int tabRebuilds() const
    {
        const auto& lines = commands->journal();
        return int(std::count(lines.begin(), lines.end(), "rebuildCategoryTabs"));
    }

    // Rows in the order they ran; probeEvents also notes when the robot handlers came in.
    void noteRow(const std::string& name)
    {
        // The probe comes before the row's own name is written. Handlers connected between two
        // rows are thus noted ahead of the row that discovers them, which is their true place in
        // the order.
        if (probeEvents) noteEventsOnce();
        journal.push_back(name);
    }
    // A fire of the connected event rebuilds the tabs only once the handlers are in.
    void noteEventsOnce()
    {
        const int before = tabRebuilds();
        robots->robotConnectedEvent().fire(nullptr);
        // Once the handlers are in, each further probe rebuilds the tabs again; the search keeps
        // the note to a single entry.
        if (tabRebuilds() > before && std::find(journal.begin(), journal.end(), "robotEvents") == journal.end())
            journal.push_back("robotEvents");
    }

    std::vector<std::string> journal;
    // Off by default, so that the other tests see just the row names in the journal and no extra
    // tab rebuilds.
    bool probeEvents = false;
    // Has to be declared before host, whose initializer takes it.
    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<FakePluginHost> host = boost::make_shared<FakePluginHost>(context);
    boost::shared_ptr<RecordingCommandManager> commands = boost::make_shared<RecordingCommandManager>();
    boost::shared_ptr<FakePilotDeckMain> mainService = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<FakeMapEditorView> view = boost::make_shared<FakeMapEditorView>();
    boost::shared_ptr<FakeRobotManager> robots = boost::make_shared<FakeRobotManager>();
    boost::shared_ptr<RecordingLayerManager> layers = RecordingLayerManager::create();
};

TEST_F(AreaPluginTest, host_setups_decide_what_initialize_makes_and_finalize_leaves_nothing)
{
    // Failure has two forms: initialized false with hostKept true leaves the plug-in able to
    // answer lookups, while both false means that the host was dropped as well.
    struct Row {
        const char* label;
        unsigned services;
        bool blockSecondCommand;  // a service already holds command_b's id
        bool dropCommandManagerBeforeFinalize;
        bool initialized;
        bool hostKept;
        std::vector<std::string> made;
    };
    // In the row that throws, command_b still appears under made: its row ran, and registering the
    // result failed. The painter and layer steps were then not reached.
    const Row rows[] = {
        {"full host", all, false, false, true, true, {"command_a", "command_b", "painter", "layer"}},
        {"no command manager", all & ~commandManager, false, false, false, true, {}},
        {"no map editor view: no painter", all & ~mapEditorView, false, false, true, true,
         {"command_a", "command_b", "layer"}},
        {"addService throws mid-way", all, true, false, false, false, {"command_a", "command_b"}},
        {"finalize without a command manager", all, false, true, true, true,
         {"command_a", "command_b", "painter", "layer"}},
    };
    RecordingCommand::State blocking;
    blocking.id = "blocker";
    const auto blocker = RecordingCommand::create(blocking);
    // The blocker holds command_b's service id but keeps "blocker" as its command id, so the final
    // check can tell it from a leftover command.
    blocker->setServiceId("pilotdeck.plugin.schedule_area.command_b");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        journal.clear();
        provide(row.services);
        if (row.blockSecondCommand) context->addService(blocker);
        const auto plugin = makePlugin();
        // Opened before initialize, so that the message about the duplicate id is caught.
        DefaultLogCapture capture;

        EXPECT_EQ(plugin->initialize(host), row.initialized);
        EXPECT_EQ(plugin->getState(), row.initialized ? PluginState::running : PluginState::created);
        EXPECT_EQ(plugin->getHost() != nullptr, row.hostKept);
        EXPECT_THAT(journal, ElementsAreArray(row.made));
        if (row.initialized) {
            EXPECT_EQ(commandsInContext().size(), 2u);
            EXPECT_EQ(layers->layerCount(), 1);
            // The mask yields 4, not 1, so it is turned into a bool before it is compared with
            // one.
            EXPECT_EQ(plugin->painter() != nullptr, bool(row.services & mapEditorView));
            EXPECT_NE(plugin->translator(), nullptr);
            // Taken from the context after a complete start, so finalize has to clean up without
            // finding a manager.
            if (row.dropCommandManagerBeforeFinalize) context->removeService(commands);
            plugin->finalize();
            EXPECT_EQ(plugin->getState(), PluginState::finalized);
            EXPECT_EQ(plugin->getHost(), nullptr);
        } else if (row.blockSecondCommand) {
            EXPECT_THAT(capture.textsFrom("pilotdeck.plugin.schedule_area"), Contains(HasSubstr("duplicate service id")));
        } else {
            // The context stays: lookups still answer.
            EXPECT_NE(plugin->getLayerManager(), nullptr);
        }
        // Holds for failed starts too: command_a was already registered when command_b failed, and
        // it must be gone again, leaving the blocker alone.
        EXPECT_THAT(commandsInContext(), row.blockSecondCommand ? std::vector<std::string>{"blocker"}
                                                                : std::vector<std::string>{});
        EXPECT_EQ(layers->layerCount(), 0);
        EXPECT_TRUE(view->areaEditorKeys().empty());
        EXPECT_EQ(plugin->translator(), nullptr);
        EXPECT_TRUE(plugin->commands().empty() && plugin->layers().empty() && plugin->painter() == nullptr);
        // Left out for the row that took the manager away, since finalize could not find one to
        // tell.
        if (row.initialized && !row.dropCommandManagerBeforeFinalize) {
            EXPECT_THAT(commands->journal(), Contains("removeCommand pilotdeck.plugin.schedule_area.command_a"));
        }
        context->removeAllServices();
        // A new manager for the next row. With the old journal, a removeCommand entry from an
        // earlier row could satisfy the check above.
        commands = boost::make_shared<RecordingCommandManager>();
    }
}

TEST_F(AreaPluginTest, no_context_fails_dropping_the_host)
{
    const auto plugin = makePlugin();
    // The host exists but has no context. Unlike a missing command manager, this makes the plug-in
    // drop the host, and no row runs.
    EXPECT_FALSE(plugin->initialize(boost::make_shared<FakePluginHost>(nullptr)));
    EXPECT_EQ(plugin->getHost(), nullptr);
    EXPECT_EQ(plugin->getState(), PluginState::created);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AreaPluginTest, a_second_initialize_creates_nothing_and_the_plugin_is_released_after_finalize)
{
    provide(all);
    auto plugin = makePlugin();
    ASSERT_TRUE(plugin->initialize(host));
    const auto made = journal;
    // The repeated call reports success, but the unchanged journal shows that no row ran again.
    EXPECT_TRUE(plugin->initialize(host));
    EXPECT_EQ(journal, made);
    EXPECT_EQ(commandsInContext().size(), 2u);
    EXPECT_EQ(layers->layerCount(), 1);

    plugin->finalize();
    // Commands, layer and event handlers held the plug-in; nothing does any more.
    const boost::weak_ptr<TestAreaPlugin> released = plugin;
    // Gives up the test's own reference. The services are still in the context at this point, so
    // expiry also shows that none of them keeps the plug-in alive.
    plugin.reset();
    EXPECT_TRUE(released.expired());
}

TEST_F(AreaPluginTest, lookups_answer_from_the_context_and_the_selected_robot)
{
    provide(all);
    const auto plugin = makePlugin();
    EXPECT_EQ(plugin->getLayerManager(), nullptr);  // no context before initialize
    ASSERT_TRUE(plugin->initialize(host));
    EXPECT_EQ(plugin->getCommandManager(), commands);
    EXPECT_EQ(plugin->getLayerManager(), layers);
    EXPECT_EQ(plugin->getMapEditorView(), view);
    EXPECT_EQ(plugin->getWorkspace(), nullptr);  // only while a robot is connected
    EXPECT_EQ(plugin->getCurrentRobot(), nullptr);
    EXPECT_EQ(plugin->getRobotController(), nullptr);
    EXPECT_EQ(plugin->getRobotData(), nullptr);

    const auto robot = robots->connectRobot();
    EXPECT_EQ(plugin->getCurrentRobot(), robot);
    EXPECT_EQ(plugin->getRobotController().get(), robot->getController().get());
    EXPECT_EQ(plugin->getRobotData(), robot->getRobotData());
    // The robot is still connected, so the null answer below comes from finalize and not from a
    // lost robot.
    plugin->finalize();
    EXPECT_EQ(plugin->getCurrentRobot(), nullptr);
}

TEST_F(AreaPluginTest, late_steps_run_in_each_members_order)
{
    // Has to be on before initialize, since the rows probe while it runs.
    probeEvents = true;
    for (const AreaKindValues& values : pilotdeck::test::areaMembers()) {
        SCOPED_TRACE(values.identifier);
        provide(all);
        journal.clear();
        const auto plugin = makePlugin(values);
        ASSERT_TRUE(plugin->initialize(host));
        // Rows probe just when they run, so handlers connected after the last row would be missed
        // without this final probe.
        noteEventsOnce();
        std::vector<std::string> expected = {"command_a", "command_b"};
        for (const AreaLateStep step : values.lateSteps) {
            // The step may be listed by a member that does not follow the connection; no handler
            // is expected then, so nothing is added. Commands come ahead of the late steps for all
            // members.
            if (step == AreaLateStep::robotEvents && values.followsRobotConnection) expected.push_back("robotEvents");
            if (step == AreaLateStep::painter) expected.push_back("painter");
            if (step == AreaLateStep::layers) expected.push_back("layer");
        }
        EXPECT_EQ(journal, expected);
        // The robot manager is shared by the rounds. Handlers left connected would answer the next
        // member's probes and put robotEvents too early.
        plugin->finalize();
        context->removeAllServices();
    }
}

TEST_F(AreaPluginTest, robot_events_rebuild_the_tabs_of_the_members_that_follow_them_until_finalize)
{
    for (const AreaKindValues& values : pilotdeck::test::areaMembers()) {
        SCOPED_TRACE(values.identifier);
        provide(all);
        const auto plugin = makePlugin(values);
        ASSERT_TRUE(plugin->initialize(host));
        const int before = tabRebuilds();
        robots->robotConnectedEvent().fire(robots->connectRobot());
        robots->robotDisconnectedEvent().fire(robots->connectRobot());
        // One rebuild for connecting and one for disconnecting, or none for a member that does not
        // follow the robot.
        EXPECT_EQ(tabRebuilds() - before, values.followsRobotConnection ? 2 : 0);

        plugin->finalize();
        // Read after finalize, so a rebuild made while shutting down is not mistaken for a handler
        // that is still connected.
        const int after = tabRebuilds();
        robots->robotConnectedEvent().fire(nullptr);
        robots->robotDisconnectedEvent().fire(nullptr);
        EXPECT_EQ(tabRebuilds(), after);
        context->removeAllServices();
    }
}

// The two members whose own class takes both connection signals, as shipped.
TEST_F(AreaPluginTest, the_dangerous_and_maintenance_plugins_rebuild_the_tabs_on_both_connection_signals)
{
    provide(all);
    // Held through the common interface, which lets one loop run both classes. The services are
    // provided once, as each plug-in is finalized before the next one starts.
    const boost::shared_ptr<plugin::IPlugin> plugins[] = {boost::make_shared<DangerousAreaPlugin>(),
                                                          boost::make_shared<MaintenanceAreaPlugin>()};
    for (const auto& plugin : plugins) {
        SCOPED_TRACE(plugin->getIdentifier());
        ASSERT_TRUE(plugin->initialize(host));
        const int before = tabRebuilds();
        robots->robotConnectedEvent().fire(robots->connectRobot());
        EXPECT_EQ(tabRebuilds() - before, 1);
        robots->robotDisconnectedEvent().fire(robots->connectRobot());
        // Counted from the same starting value, so 2 means exactly one more rebuild for the
        // disconnection.
        EXPECT_EQ(tabRebuilds() - before, 2);
        // Without this the first plug-in's handlers would also answer the second one's signals,
        // and its first difference would be 2 instead of 1.
        plugin->finalize();
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck
