// The built library pilotdeck.plugin.framegrabber as the host meets it:
// opened by the host's own loader through dlopen, in its folder layout.
#include "app/plugin_host/plugin_host_harness.h"
#include "commands/i_command.h"
#include "plugin_host/plugin_loader.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/recording_command_manager.h"

#include <QWidget>

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dirent.h>

#include <memory>

namespace {

using pilotdeck::test::fixtureRoot;
using pilotdeck::test::PluginHostHarness;
using testing::Contains;
using vemo::kairon::pilot_deck::ICommand;
using vemo::kairon::pilot_deck::PluginLoader;
using vemo::kairon::pilot_deck::test::FakePilotDeckMain;
using vemo::kairon::pilot_deck::test::RecordingCommandManager;
using vemo::plugin::PluginState;

const std::string pluginId = "pilotdeck.plugin.framegrabber";
const std::string pluginFolder = fixtureRoot + "/" + pluginId;

size_t threadCount()
{
    size_t count = 0;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
    closedir(tasks);
    return count;
}

TEST(FrameGrabberLibrary, loads_runs_its_command_and_unloads_with_no_thread_left)
{
    ASSERT_TRUE(boost::filesystem::is_regular_file(pluginFolder + "/bin/" + pluginId + ".so"));
    PluginHostHarness harness;
    const auto manager = boost::make_shared<RecordingCommandManager>();
    const auto main = boost::make_shared<FakePilotDeckMain>();
    harness.context->addService(manager);
    harness.context->addService(main);
    const size_t threadsBefore = threadCount();
    {
        auto loader = std::make_unique<PluginLoader>(harness.host, pluginFolder, pluginId);
        EXPECT_EQ(loader->getIdentifier(), pluginId);
        EXPECT_EQ(loader->getName(), "Pilotdeck Frame Grabber");
        const auto plugin = loader->getOrCreatePlugin();
        ASSERT_NE(plugin, nullptr);
        plugin->setPluginDirectory(pluginFolder);
        ASSERT_TRUE(plugin->initialize(harness.host));
        EXPECT_EQ(plugin->getState(), PluginState::running);
        boost::shared_ptr<ICommand> command;
        for (const auto& service : harness.context->getAllServices()) {
            if (const auto found = boost::dynamic_pointer_cast<ICommand>(service)) command = found;
        }
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(harness.context->startService(boost::dynamic_pointer_cast<vemo::context::IService>(command)));
        EXPECT_EQ(command->getText(""), "Lidars");
        EXPECT_EQ(command->execute(nullptr), 0);
        EXPECT_THAT(main->journal(), Contains("addDockWidget Lidars area 0 min 125x75"));
        command.reset();

        plugin->finalize();
        EXPECT_EQ(plugin->getState(), PluginState::finalized);
        EXPECT_THAT(manager->journal(), Contains("removeCommand pilotdeck.plugin.framegrabber.command_lidars"));
        EXPECT_THAT(main->journal(), Contains("closeDockWidget Lidars"));
    }
    // The manager's work thread and pool threads have ended with the library.
    EXPECT_LE(threadCount(), threadsBefore);
    harness.context->removeService(main);
    harness.context->removeService(manager);
}

TEST(FrameGrabberLibrary, speaks_chinese_where_the_host_does)
{
    // "zh_CN" falls back to the library's "zh" translation.
    for (const std::string language : {"zh_CN", "zh"}) {
        SCOPED_TRACE(language);
        PluginHostHarness harness;
        const auto main = boost::make_shared<FakePilotDeckMain>();
        main->setLanguage(language);
        harness.context->addService(main);
        {
            auto loader = std::make_unique<PluginLoader>(harness.host, pluginFolder, pluginId);
            const auto plugin = loader->getOrCreatePlugin();
            ASSERT_NE(plugin, nullptr);
            plugin->setPluginDirectory(pluginFolder);
            ASSERT_TRUE(plugin->initialize(harness.host));
            boost::shared_ptr<ICommand> command;
            for (const auto& service : harness.context->getAllServices()) {
                if (const auto found = boost::dynamic_pointer_cast<ICommand>(service)) command = found;
            }
            ASSERT_NE(command, nullptr);
            EXPECT_EQ(command->getText(""), "\xe9\x9b\xb7\xe8\xbe\xbe");
            command.reset();
            plugin->finalize();
        }
        harness.context->removeService(main);
    }
}

} // namespace
