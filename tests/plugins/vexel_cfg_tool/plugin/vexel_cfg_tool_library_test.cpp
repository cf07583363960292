// The built library pilotdeck.plugin.vexel_cfg_tool as the host meets it:
// opened by the host's own loader through dlopen, in the folder it ships in.
#include "app/plugin_host/plugin_host_harness.h"
#include "host_api/commands/i_command.h"
#include "framework/json_meta_type.h"
#include "host_api/plugin_host/plugin_loader.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/recording_command_manager.h"
#include "support/app/scripted_prompt_runner.h"
#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"
#include "commands/menu_button.h"

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using pilotdeck::test::PluginHostHarness;
using pilotdeck::test::fixtureRoot;
using testing::ElementsAre;
using vemo::kairon::pilot_deck::ICommand;
using vemo::kairon::pilot_deck::MenuButton;
using vemo::kairon::pilot_deck::PluginLoader;
using vemo::kairon::pilot_deck::VexelCfgMetadata;
using vemo::kairon::pilot_deck::test::FakePilotDeckMain;
using vemo::kairon::pilot_deck::test::RecordingCommandManager;
using vemo::plugin::PluginState;

// The id doubles as the name of the plug-in folder and of the .so in its bin folder. It also
// begins the command id, which is written out in full and must be kept in step. pluginFolder is
// built from it, so this definition has to come first.
const std::string pluginId = "pilotdeck.plugin.vexel_cfg_tool";
const std::string pluginFolder = fixtureRoot() + "/" + pluginId;
const std::string commandId = "pilotdeck.plugin.vexel_cfg_tool.vexel_cfg_tool";

// Plays the host: both services are in the context before a test creates the plug-in, and they
// stay until the test body, with its loader and plug-in pointers, is done.
class VexelCfgToolLibraryTest : public testing::Test {
protected:
    VexelCfgToolLibraryTest()
    {
        // Qt keeps the functions of a meta-type's first registration: made from
        // here, they stay mapped after the plug-in's library is unloaded.
        vemo::plugin::registerJsonMetaType();
        harness.context->addService(manager);
        harness.context->addService(main);
    }
    // The body runs while the members are still alive, so the harness context can be used here.
    // The services go in the reverse of the order they came.
    ~VexelCfgToolLibraryTest() override
    {
        harness.context->removeService(main);
        harness.context->removeService(manager);
    }

    // Looks for the command among the services of the context and takes the first that is an
    // ICommand. Null means that no command is registered, as expected once finalize() has run.
    boost::shared_ptr<ICommand> command() const
    {
        for (const auto& service : harness.context->getAllServices()) {
            if (const auto found = boost::dynamic_pointer_cast<ICommand>(service))
                return found;
        }
        return nullptr;
    }

    vemo::kairon::pilot_deck::test::ScriptedPromptRunner::Scope prompts;
    PluginHostHarness harness;
    boost::shared_ptr<RecordingCommandManager> manager = boost::make_shared<RecordingCommandManager>();
    boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
};

TEST_F(VexelCfgToolLibraryTest, identity_command_and_its_icon_in_the_plugin_folder)
{
    EXPECT_TRUE(boost::filesystem::is_regular_file(pluginFolder + "/bin/" + pluginId + ".so"));
    // The metadata the folder ships reads.
    VexelCfgMetadata shipped;
    // Read directly, before the loader comes into play, so that a fault in the shipped files is
    // not mistaken for one in the plug-in.
    ASSERT_TRUE(shipped.loadFolder(QString::fromStdString(pluginFolder) + "/res/metadata/"));
    ASSERT_EQ(shipped.models().size(), 1u);
    EXPECT_EQ(shipped.models()[0].type, 0);
    PluginLoader loader(harness.host, pluginFolder, pluginId);
    EXPECT_EQ(loader.getIdentifier(), pluginId);
    EXPECT_EQ(loader.getName(), "Quorbel Config Tool");
    // Declared after the loader, so plugin and the later cmd let go of their pointers before the
    // loader is destroyed.
    const auto plugin = loader.getOrCreatePlugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getIdentifier(), pluginId);
    EXPECT_EQ(plugin->getName(), "Quorbel Config Tool");
    EXPECT_TRUE(plugin->getDependencies().empty());
    // Has to precede initialize(): the icon path expected further down starts with this folder.
    plugin->setPluginDirectory(pluginFolder);

    ASSERT_TRUE(plugin->initialize(harness.host));
    const auto cmd = command();
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->getId(), commandId);
    EXPECT_EQ(cmd->getPlugin(), plugin);
    EXPECT_EQ(cmd->getCategory(), "File");
    EXPECT_EQ(cmd->getText(""), "Quorbel\nConfig Tool");
    {
        // The inner block destroys the button before finalize() withdraws the command it shows.
        MenuButton button(nullptr, cmd, harness.context);
        button.refresh();
        const std::string icon = button.iconPath().toStdString();
        EXPECT_EQ(icon, pluginFolder + "/res/images/icons/vexel_cfg_tool.png");
        EXPECT_TRUE(boost::filesystem::is_regular_file(icon));
        EXPECT_EQ(button.text().toStdString(), "Quorbel\nConfig Tool");
    }
    plugin->finalize();
}

TEST_F(VexelCfgToolLibraryTest, initialise_finalise_initialise)
{
    PluginLoader loader(harness.host, pluginFolder, pluginId);
    const auto plugin = loader.getOrCreatePlugin();
    ASSERT_NE(plugin, nullptr);
    plugin->setPluginDirectory(pluginFolder);
    ASSERT_TRUE(plugin->initialize(harness.host));
    EXPECT_EQ(plugin->getState(), PluginState::running);
    ASSERT_NE(command(), nullptr);
    plugin->finalize();
    EXPECT_EQ(plugin->getState(), PluginState::finalized);
    EXPECT_EQ(command(), nullptr);
    // The same object is started again: finalized is not an end state, and the command has to be
    // back among the services.
    ASSERT_TRUE(plugin->initialize(harness.host));
    EXPECT_EQ(plugin->getState(), PluginState::running);
    EXPECT_NE(command(), nullptr);
    plugin->finalize();
    // One removal for each of the two finalize() calls. The match is exact, so initialize() must
    // leave no entry in this journal.
    EXPECT_THAT(manager->journal(), ElementsAre("removeCommand " + commandId, "removeCommand " + commandId));
}

} // namespace
