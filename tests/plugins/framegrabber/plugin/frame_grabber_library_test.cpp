// The built library pilotdeck.plugin.framegrabber as the host meets it:
// opened by the host's own loader through dlopen, in its folder layout.
#include "app/plugin_host/plugin_host_harness.h"
#include "host_api/commands/i_command.h"
#include "framegrabber/lidar/i_lidar.h"
#include "host_api/plugin_host/plugin_loader.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/recording_command_manager.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/fake_lidar/fake_lidar.h"
#include "support/thread_count.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include <memory>

#include <dlfcn.h>

namespace {

using pilotdeck::test::fixtureRoot;
using pilotdeck::test::PluginHostHarness;
using pilotdeck::test::threadCount;
using pilotdeck::test::threadCountFallingTo;
using testing::Contains;
using vemo::kairon::pilot_deck::ICommand;
using vemo::kairon::pilot_deck::PluginLoader;
using vemo::kairon::pilot_deck::test::FakePilotDeckMain;
using vemo::kairon::pilot_deck::test::RecordingCommandManager;
using vemo::plugin::PluginState;

// Qt keeps a custom type's functions for the whole process: registered by the
// library first, they would go with its unload and the next load would use
// them. This executable's own copy registers first and stays loaded.
[[maybe_unused]] const int lidarPointerType =
    qRegisterMetaType<vemo::kairon::pilot_deck::LidarPtr>("boost::shared_ptr<ILidar>");

const std::string pluginId = "pilotdeck.plugin.framegrabber";
const std::string pluginFolder = fixtureRoot() + "/" + pluginId;

// The library opened by the host's loader and initialised, with its command.
// Members go in reverse: the command and the plug-in before the library.
struct LoadedLibrary {
    explicit LoadedLibrary(PluginHostHarness& harness)
        : loader(std::make_unique<PluginLoader>(harness.host, pluginFolder, pluginId)),
          plugin(loader->getOrCreatePlugin())
    {
        if (!plugin) return;
        plugin->setPluginDirectory(pluginFolder);
        initialized = plugin->initialize(harness.host);
        for (const auto& service : harness.context->getAllServices()) {
            if (const auto found = boost::dynamic_pointer_cast<ICommand>(service)) command = found;
        }
    }

    std::unique_ptr<PluginLoader> loader;
    boost::shared_ptr<vemo::plugin::IPlugin> plugin;
    bool initialized = false;
    boost::shared_ptr<ICommand> command;
};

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
        LoadedLibrary library(harness);
        EXPECT_EQ(library.loader->getIdentifier(), pluginId);
        EXPECT_EQ(library.loader->getName(), "Pilotdeck Frame Grabber");
        ASSERT_TRUE(library.initialized);
        const auto& plugin = library.plugin;
        EXPECT_EQ(plugin->getState(), PluginState::running);
        auto& command = library.command;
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
    EXPECT_LE(threadCountFallingTo(threadsBefore), threadsBefore);
    harness.context->removeService(main);
    harness.context->removeService(manager);
}

// The library's widgets of one class that exist now.
int widgetsOfClass(const char* className)
{
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
        count += std::strcmp(widget->metaObject()->className(), className) == 0;
    return count;
}

TEST(FrameGrabberLibrary, a_lidar_added_through_the_panel_opens_its_scan_view_and_finalize_deletes_it)
{
    auto fake = pilotdeck::test::FakeLidar::onTcp();
    fake->load(pilotdeck::test::FakeLidarProfile());
    PluginHostHarness harness;
    const auto main = boost::make_shared<FakePilotDeckMain>();
    harness.context->addService(main);
    const char* const scanView = "vemo::kairon::pilot_deck::ScanViewWidget";
    {
        LoadedLibrary library(harness);
        ASSERT_TRUE(library.initialized);
        // The library's scan view leaves its classes in Qt Quick's process-wide
        // type caches, which a later engine's teardown reads: the library stays
        // mapped after the host unloads it.
        ASSERT_NE(dlopen((pluginFolder + "/bin/" + pluginId + ".so").c_str(), RTLD_NOW | RTLD_NODELETE), nullptr);
        const auto& plugin = library.plugin;
        auto& command = library.command;
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(harness.context->startService(boost::dynamic_pointer_cast<vemo::context::IService>(command)));
        ASSERT_EQ(command->execute(nullptr), 0);
        command.reset();
        QWidget* panel = nullptr;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == "LidarsWidget") panel = widget;
        }
        ASSERT_NE(panel, nullptr);

        // The library's own classes are not this executable's: the dialog is filled through Qt's.
        vemo::kairon::pilot_deck::test::ScriptedPromptRunner::Scope prompts;
        prompts->actOnDialog([&](QDialog& dialog) {
            auto* tabs = dialog.findChild<QTabWidget*>();
            tabs->setCurrentIndex(1);
            const auto fields = tabs->widget(1)->findChildren<QLineEdit*>();
            fields.at(0)->setText("127.0.0.1");
            fields.at(1)->setText(QString::number(fake->port()));
            QMetaObject::invokeMethod(&dialog, "onBtnConnectClicked_");
            return dialog.result();
        });
        ASSERT_TRUE(QMetaObject::invokeMethod(panel, "onManualConnected"));
        QElapsedTimer waited;
        waited.start();
        while (main->journalOf("addWorkspaceTab").empty() && waited.elapsed() < 5000) QApplication::processEvents();
        EXPECT_THAT(main->journalOf("addWorkspaceTab"), testing::SizeIs(1));
        EXPECT_EQ(widgetsOfClass(scanView), 1);

        plugin->finalize();
        EXPECT_EQ(widgetsOfClass(scanView), 0) << "no scan view outlives the plug-in";
    }
    harness.context->removeService(main);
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
            LoadedLibrary library(harness);
            ASSERT_TRUE(library.initialized);
            const auto& plugin = library.plugin;
            auto& command = library.command;
            ASSERT_NE(command, nullptr);
            EXPECT_EQ(command->getText(""), "\xe9\x9b\xb7\xe8\xbe\xbe");
            command.reset();
            plugin->finalize();
        }
        harness.context->removeService(main);
    }
}

} // namespace
