// The built library pilotdeck.plugin.config_tool as the host meets it: opened
// by the host's own loader through dlopen, in the folder layout it ships in.
#include "app/plugin_host/plugin_host_harness.h"
#include "host_api/commands/i_command.h"
#include "host_api/plugin_host/plugin_loader.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/recording_command_manager.h"

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

namespace {

using pilotdeck::test::PluginHostHarness;
using pilotdeck::test::fixtureRoot;
using testing::Contains;
using vemo::kairon::pilot_deck::ICommand;
using vemo::kairon::pilot_deck::PluginLoader;
using vemo::kairon::pilot_deck::test::FakePilotDeckMain;
using vemo::kairon::pilot_deck::test::RecordingCommandManager;
using vemo::plugin::PluginState;

// The id serves as the folder name, the base name of the library file and the identifier the
// plug-in must report. It has to stay above pluginFolder, which is built from it, because globals
// in one file are initialised in the order they are written.
const std::string pluginId = "pilotdeck.plugin.config_tool";
const std::string pluginFolder = fixtureRoot() + "/" + pluginId;

class ConfigToolLibraryTest : public testing::Test {
protected:
    // Each call gives a new loader. The tests hold it in a local declared before the plug-in
    // pointer, so the pointer is released before the loader that opened the library.
    std::unique_ptr<PluginLoader> loader() { return std::make_unique<PluginLoader>(harness.host, pluginFolder, pluginId); }
    // Finds the command by its interface among the services in the host's context. It returns null
    // if none is registered, and the last one found if there are several.
    boost::shared_ptr<ICommand> registeredCommand() const
    {
        boost::shared_ptr<ICommand> command;
        for (const auto& service : harness.context->getAllServices()) {
            if (const auto found = boost::dynamic_pointer_cast<ICommand>(service))
                command = found;
        }
        return command;
    }

    PluginHostHarness harness;
};

TEST_F(ConfigToolLibraryTest, folder_holds_the_library_and_the_command_icon)
{
    // The library sits under bin and carries the full plug-in id as its name, while images sit
    // under res.
    EXPECT_TRUE(boost::filesystem::is_regular_file(pluginFolder + "/bin/" + pluginId + ".so"));
    EXPECT_TRUE(boost::filesystem::is_regular_file(pluginFolder + "/res/images/icons/kairon_config_tool.png"));
}

TEST_F(ConfigToolLibraryTest, exports_name_the_plugin_and_create_it_only_for_6913)
{
    // Each row sets the host's version range before a new loader is asked for the plug-in. The
    // identifier and the name must be readable in every row, even where creation is then turned
    // down.
    for (const pilotdeck::test::NegotiationCase& row : pilotdeck::test::negotiationCases) {
        SCOPED_TRACE(row.label);
        harness.host->setApiVersion(row.hostMin, row.hostMax);
        auto plugins = loader();
        EXPECT_EQ(plugins->getIdentifier(), pluginId);
        EXPECT_EQ(plugins->getName(), "Kairon Config Tool");
        const auto plugin = plugins->getOrCreatePlugin();
        // A refused negotiation gives a null pointer and its own state, not an exception, so both
        // are compared with the row.
        EXPECT_EQ(plugin != nullptr, row.created);
        EXPECT_EQ(plugins->getStatus(), row.created ? PluginState::created : PluginState::negotiationFailed);
        if (plugin) {
            EXPECT_EQ(plugin->getIdentifier(), pluginId);
            EXPECT_EQ(plugin->getName(), "Kairon Config Tool");
        }
    }
}

TEST_F(ConfigToolLibraryTest, loaded_plugin_registers_its_command_with_the_host_and_removes_it_again)
{
    const auto manager = boost::make_shared<RecordingCommandManager>();
    // The manager has to be in the context before finalize, whose removal call is looked up in its
    // journal below.
    harness.context->addService(manager);
    auto plugins = loader();
    const auto plugin = plugins->getOrCreatePlugin();
    ASSERT_NE(plugin, nullptr);
    plugin->setPluginDirectory(pluginFolder);

    ASSERT_TRUE(plugin->initialize(harness.host));
    EXPECT_EQ(plugin->getState(), PluginState::running);
    auto command = registeredCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getId(), "pilotdeck.plugin.config_tool.kairon_config_tool");
    EXPECT_EQ(command->getCategory(), "File");
    EXPECT_EQ(command->getPlugin(), plugin);
    // Drops the test's own reference, so that finalize works without an outside holder of the
    // command.
    command.reset();

    plugin->finalize();
    EXPECT_EQ(plugin->getState(), PluginState::finalized);
    EXPECT_THAT(manager->journal(), Contains("removeCommand pilotdeck.plugin.config_tool.kairon_config_tool"));
    harness.context->removeService(manager);
}

TEST_F(ConfigToolLibraryTest, speaks_chinese_where_the_host_does)
{
    // One text of each translation context the plug-in's texts use.
    struct Text {
        // Context and source together form the lookup key. translate() returns the source text
        // when it finds nothing, so a missing translation shows up as English against the expected
        // Chinese.
        const char* context;
        const char* source;
        const char* chinese;
    };
    // Contexts are matched as exact strings, so the class name with and without its namespace
    // counts as two contexts, and each needs its own entry.
    const Text texts[] = {
        {"NrvnConfigToolForm", "Operation", "操作"},
        {"vemo::kairon::pilot_deck::NrvnConfigToolForm", "Sensors", "传感器"},
        {"vemo::kairon::pilot_deck::NrvnGetRobotConfigTaskWorker", "Done", "完成"},
        {"QObject", "Holonomic", "全向"},
    };
    // "zh_CN" falls back to the library's "zh" translation.
    for (const std::string language : {"zh_CN", "zh"}) {
        SCOPED_TRACE(language);
        const auto main = boost::make_shared<FakePilotDeckMain>();
        // The language is set before initialize, so it is already in place when the plug-in starts
        // and its texts are read.
        main->setLanguage(language);
        harness.context->addService(main);
        auto plugins = loader();
        const auto plugin = plugins->getOrCreatePlugin();
        ASSERT_NE(plugin, nullptr);
        plugin->setPluginDirectory(pluginFolder);
        ASSERT_TRUE(plugin->initialize(harness.host));
        auto command = registeredCommand();
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->getText(""), "Kairon\n配置工具");
        command.reset();
        for (const Text& text : texts) {
            EXPECT_EQ(QCoreApplication::translate(text.context, text.source).toStdString(), text.chinese)
                << text.context << " " << text.source;
        }
        // Finalising and taking the main service out leaves the shared context ready for the next
        // language, whose round adds its own main service and looks for a newly registered
        // command.
        plugin->finalize();
        harness.context->removeService(main);
    }
}

} // namespace
