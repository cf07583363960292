/*
 * Follows one command from a loaded plug-in library to its buttons and out again. The harness
 * loads and starts the plug-in, the manager's reload takes the command from the context, and
 * stopping the plug-in must remove it from the manager.
 */
#include "app/commands/command_manager_fixture.h"
#include "app/plugin_host/plugin_host_harness.h"
#include "host_api/plugin_host/i_plugin.h"

#include <gmock/gmock.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using testing::EndsWith;

// A command made in a plug-in library reaches the manager as an ICommand,
// through the context, and leaves with the plug-in.
TEST(CommandManagerPlugins, a_plugin_command_gets_buttons_with_its_icon_beside_the_plugin)
{
    pilotdeck::test::PluginHostHarness harness;
    StubMainWindowShell shell;
    const auto manager = CommandManagerService::create(shell, harness.context);
    harness.context->addService(manager);
    harness.load({"fixture.command"});
    const auto plugin = harness.host->initializePlugin("fixture.command");
    ASSERT_NE(plugin, nullptr);

    manager->reloadCommands();
    const std::string id = "fixture.command.command_measure";
    ASSERT_NE(manager->command(id), nullptr);
    EXPECT_EQ(manager->command(id)->getPlugin(), plugin);
    ASSERT_NE(manager->menuButton(id), nullptr);
    ASSERT_NE(manager->mapButton(id), nullptr);
    // The icon path must start at the plug-in's own directory, not in the application's resources.
    const QString icon = QString::fromStdString(plugin->getPluginDirectory().string() + "/icons/measure.png");
    EXPECT_EQ(manager->menuButton(id)->iconPath(), icon);
    EXPECT_EQ(manager->mapButton(id)->iconPath(), icon);
    EXPECT_THAT(icon.toStdString(), EndsWith("/fixture.command/icons/measure.png"));
    EXPECT_EQ(manager->categoryPage("Tool"), manager->menuButton(id)->parentWidget());

    harness.host->stopPlugin("fixture.command");
    // No reload comes in between, so the stop alone has to make the manager drop the command.
    EXPECT_EQ(manager->command(id), nullptr);
    // Taken out while the shell still lives: the harness was declared first, so its context
    // outlasts the shell the manager was created with.
    harness.context->removeService(manager);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
