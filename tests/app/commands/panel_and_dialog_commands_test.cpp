/*
 * Covers the commands that open dock panels and dialogs, and the facade's swap of the access point
 * command for the robots command. A dock command builds its panel once and hands it to the main
 * service, so the checks compare what was built, seen in the shell's calls or the main window's
 * children, with what the main service's journal says was docked. Dialog and window commands need
 * neither robot nor workspace and make one shell call per click. The swap tests have a context of
 * their own and look at the services left in it.
 */
#include "commands/dialog_commands.h"
#include "commands/panel_commands.h"
#include "commands/window_commands.h"

#include "host_command_fixture.h"
#include "robots/nrvn_auto_discovery_widget.h"
#include "support/app/fake_dns_sd_client.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/recording_command.h"
#include "workspace/pilot_deck_main_service.h"

#include <QMainWindow>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Lines = std::vector<std::string>;

struct PanelCommandsTest : HostCommandFixture {
    // Although declared further down, main already exists here, since member initialisers run
    // before the constructor's body. A test that wants no main service takes it out again.
    PanelCommandsTest()
    {
        host.context->addService(main);
        host.context->startService(main);
    }
    Lines docks() const
    {
        Lines lines;
        // Keeps the journal's order; rfind(text, 0) == 0 is true just for lines that start with
        // text. The list is built anew at each call, so it shows the journal as it stands then.
        for (const std::string& line : main->journal())
            if (line.rfind("addDockWidget", 0) == 0 || line.rfind("toggleDockWidget", 0) == 0) lines.push_back(line);
        return lines;
    }
    size_t shellCalls(const std::string& call) const
    {
        // Compares whole entries, so a call recorded together with arguments is not found by its
        // bare name.
        const Lines& calls = host.shell.calls();
        return size_t(std::count(calls.begin(), calls.end(), call));
    }
    // Searches the main window's children at any depth, hidden ones too. Hiding a list does not
    // lower the count, while deleting it does.
    int robotLists() { return host.shell.mainWindow()->findChildren<NrvnAutoDiscoveryWidget*>().size(); }

    boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
    // Handed to the robots commands made in these tests, so that their discovery goes through the
    // fake.
    std::shared_ptr<FakeDnsSdClient> dnsSd = FakeDnsSdClient::create();
};

TEST_F(PanelCommandsTest, display_setting_builds_one_layers_dock_and_toggles_it_on_every_press)
{
    const auto command = make<DisplaySettingCommand>(&host.shell);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run(*command), 0);
    EXPECT_EQ(shellCalls("createLayerSettingWidget"), 1u);
    // Three presses leave four lines: one addDockWidget and three toggles. The first press
    // therefore both adds the dock and toggles it. The check is fatal because the lines are
    // indexed next.
    ASSERT_EQ(docks().size(), 4u);
    EXPECT_EQ(docks()[0], "addDockWidget Layers area 0 min 125x200");
    // Compared by prefix, so whatever follows the dock's name in the line is left open.
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(docks()[i].rfind("toggleDockWidget Layers", 0), 0u) << docks()[i];
}

TEST_F(PanelCommandsTest, motion_strategy_needs_a_workspace_and_docks_right)
{
    const auto offline = boost::make_shared<RobotSpeedCommand>(&host.shell, bare());
    EXPECT_FALSE(offline->isEnabled());
    EXPECT_EQ(run(*offline), 1);

    const auto command = make<RobotSpeedCommand>(&host.shell);
    EXPECT_TRUE(command->isEnabled());
    EXPECT_EQ(run(*command), 0);
    EXPECT_EQ(shellCalls("createRobotSpeedWidget"), 1u);
    // This dock goes to area 1, while the layers and robots docks go to area 0.
    EXPECT_EQ(docks().at(0), "addDockWidget Motion Strategy area 1 min 125x75");
}

TEST_F(PanelCommandsTest, robots_works_with_no_robot_and_builds_one_robot_list)
{
    host.robots->setSelectedRobot(nullptr);
    const auto command = boost::make_shared<ConnectRobotsCommand>(&host.shell, host.context, dnsSd);
    EXPECT_TRUE(command->isEnabled());
    // Even a context without a workspace leaves this command enabled, unlike the motion strategy
    // one: it is the way to get a robot in the first place.
    EXPECT_TRUE(boost::make_shared<ConnectRobotsCommand>(&host.shell, bare(), dnsSd)->isEnabled());
    EXPECT_EQ(run(*command), 0);
    EXPECT_EQ(run(*command), 0);
    EXPECT_EQ(robotLists(), 1);
    EXPECT_EQ(docks().at(0), "addDockWidget Robots area 0 min 125x75");
}

TEST_F(PanelCommandsTest, stopping_the_robots_and_layers_commands_deletes_their_panels)
{
    const auto robots = boost::make_shared<ConnectRobotsCommand>(&host.shell, host.context, dnsSd);
    const auto layers = make<DisplaySettingCommand>(&host.shell);
    // Registered and started as services, because it is the context's stopService further down
    // that has to reach the commands and make them delete their panels.
    host.context->addService(robots);
    host.context->addService(layers);
    host.context->startService(robots);
    host.context->startService(layers);
    run(*robots);
    run(*layers);
    // QPointer becomes null when its widget is deleted, so the deletion can be checked without
    // touching a dangling pointer. The panel is taken as the last child found, which relies on the
    // layers command having run after the robots one.
    const QPointer<QWidget> layerPanel = host.shell.mainWindow()->findChildren<QWidget*>().back();
    ASSERT_EQ(robotLists(), 1);

    host.context->stopService(robots);
    host.context->stopService(layers);
    EXPECT_EQ(robotLists(), 0);
    EXPECT_TRUE(layerPanel.isNull());
    EXPECT_EQ(run(*layers), 0);
    EXPECT_EQ(shellCalls("createLayerSettingWidget"), 2u) << "the next press builds a new panel";
}

TEST_F(PanelCommandsTest, without_the_main_service_the_dock_commands_do_nothing)
{
    host.context->removeService(main);
    // The results differ: display setting reports 1 where the other two report 0.
    EXPECT_EQ(run(*make<DisplaySettingCommand>(&host.shell)), 1);
    EXPECT_EQ(run(*make<RobotSpeedCommand>(&host.shell)), 0);
    EXPECT_EQ(run(*boost::make_shared<ConnectRobotsCommand>(&host.shell, host.context, dnsSd)), 0);
    // With nowhere to dock, no panel may be built either, or it would be left without a dock.
    EXPECT_TRUE(host.shell.calls().empty());
    EXPECT_EQ(robotLists(), 0);
}

TEST_F(PanelCommandsTest, the_dialog_and_window_commands_reach_the_main_window_once_per_click)
{
    // Has no workspace, so a command that asked for one would show up as disabled below.
    const auto context = bare();
    const std::vector<std::pair<boost::shared_ptr<ICommand>, std::string>> commands{
        {boost::make_shared<AboutCommand>(&host.shell, context), "runAboutDialog"},
        {boost::make_shared<MapEditorCommand>(&host.shell, context), "showMapEditor"},
        {boost::make_shared<MultiMapEditorCommand>(&host.shell, context), "showMultiFloorMapEditor"},
        {boost::make_shared<PluginManagerCommand>(&host.shell, context), "runPluginManagerDialog"},
        {boost::make_shared<ReleaseNoteCommand>(&host.shell, context), "runReleaseNotesDialog"},
        {boost::make_shared<LanguageCommand>(&host.shell, context), "runLanguageDialog"},
    };
    for (const auto& [command, call] : commands) {
        SCOPED_TRACE(call);
        EXPECT_TRUE(command->isEnabled()) << "no robot needed";
        EXPECT_EQ(run(*command), 0);
        EXPECT_EQ(run(*command), 0);
        EXPECT_EQ(shellCalls(call), 2u);
    }
    // Six commands clicked twice make 12, so no command calls anything on the shell besides its
    // own entry.
    EXPECT_EQ(host.shell.calls().size(), 12u);
}

// The facade's replacement of the robots command.
struct ReplaceApConnectTest : testing::Test {
    // Counts by type and not by id: the cast gives null for other services, and each comparison
    // adds 1 or 0.
    size_t robotsCommands()
    {
        size_t count = 0;
        for (const auto& service : context->getAllServices())
            count += boost::dynamic_pointer_cast<ConnectRobotsCommand>(service) != nullptr;
        return count;
    }

    StubMainWindowShell shell;
    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    // Has to stay below shell and context, since members are initialised in the order of
    // declaration and the facade takes both. The lambda supplies the robots command that
    // robotsCommands() later counts.
    boost::shared_ptr<PilotDeckMainService> facade = PilotDeckMainService::create(
        shell, context, [](IMainWindowShell& shell, const boost::shared_ptr<context::IContext>& context) {
            return boost::make_shared<ConnectRobotsCommand>(&shell, context);
        });
    // Merely created here. A test has to add it to the context before the facade can find it, and
    // the first test leaves that out.
    boost::shared_ptr<RecordingCommandManager> commands = boost::make_shared<RecordingCommandManager>();
};

TEST_F(ReplaceApConnectTest, without_a_command_manager_nothing_changes)
{
    facade->replaceApConnectCommand();
    EXPECT_EQ(robotsCommands(), 0u);
}

TEST_F(ReplaceApConnectTest, a_registered_access_point_command_is_dropped_and_a_robots_command_added)
{
    context->addService(commands);
    RecordingCommand::State state;
    // The same id the facade asks the command manager for, so the recording command takes the part
    // of the access point command.
    state.id = "com.norvane.kairon.pilot_deck.command_apconnect";
    const auto old = RecordingCommand::create(state);
    // Put in both the context and the command manager, as the swap has to remove it from both.
    context->addService(old);
    commands->addCommand(old);

    facade->replaceApConnectCommand();
    // The first entry is the test's own addCommand. The facade adds the other three: look up,
    // remove, and a reload at the end so that the manager takes in the changed set.
    EXPECT_EQ(commands->journal(), (Lines{"addCommand " + state.id, "command " + state.id, "removeCommand " + state.id,
                                          "reloadCommands"}));
    for (const auto& service : context->getAllServices())
        EXPECT_EQ(boost::dynamic_pointer_cast<RecordingCommand>(service), nullptr) << "left the context";
    EXPECT_EQ(robotsCommands(), 1u);
    // Lets go of the services, among them the robots command made with a pointer to the shell,
    // while the fixture is still whole.
    context->removeAllServices();
}

TEST_F(ReplaceApConnectTest, with_no_access_point_command_it_only_adds_the_robots_command)
{
    context->addService(commands);
    facade->replaceApConnectCommand();
    EXPECT_EQ(robotsCommands(), 1u);
    // The lookup finds nothing, so no removeCommand follows, but the reload still comes because a
    // command was added.
    EXPECT_EQ(commands->journal(),
              (Lines{"command com.norvane.kairon.pilot_deck.command_apconnect", "reloadCommands"}));
    context->removeAllServices();
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
