// The six built area libraries as the host meets them: opened from their
// plug-in folders, their exports called by name.
#include "context/application_context.h"
#include "host_api/commands/i_command.h"
#include "host_api/plugin_host/i_plugin.h"
#include "host_api/plugin_host/plugin_library.h"
#include "support/app/fake_map_editor_view.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_robot_manager.h"
#include "support/app/plugin_library_fixture.h"
#include "support/app/recording_command_manager.h"
#include "support/app/recording_layer_manager.h"

#include <boost/make_shared.hpp>

#include <boost/filesystem.hpp>

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vemo::kairon::pilot_deck::ICommand;
using vemo::kairon::pilot_deck::test::FakeMapEditorView;
using vemo::kairon::pilot_deck::test::FakePilotDeckMain;
using vemo::kairon::pilot_deck::test::FakePluginHost;
using vemo::kairon::pilot_deck::test::FakeRobotManager;
using vemo::kairon::pilot_deck::test::RecordingCommandManager;
using vemo::kairon::pilot_deck::test::RecordingLayerManager;
using vemo::plugin::IPlugin;
using vemo::plugin::PluginLibrary;
using vemo::plugin::PluginState;

// One library's row. The identifier also names the plug-in's folder below the fixture root, so
// both tests build their paths from it.
struct Member {
    const char* identifier;
    const char* displayName;
};
const Member members[] = {
    {"pilotdeck.plugin.schedule_area", "Kairon Schedule Area"},
    {"pilotdeck.plugin.elevator_area", "Kairon Elevator Area"},
    {"pilotdeck.plugin.forbidden_area", "Kairon Forbidden Area"},
    {"pilotdeck.plugin.dangerous_area", "Kairon Dangerous Area"},
    {"pilotdeck.plugin.coverage_area", "Kairon Coverage Area"},
    {"pilotdeck.plugin.maintenance_area", "Kairon Maintenance Area"},
};

// Checks the exports without a host: the version handshake first, then creation with versions
// around 6913. Nothing is initialised here, so a created plug-in is still in its first state.
TEST(AreaLibrary, each_library_exports_its_row_and_creates_its_plugin_only_for_6913)
{
    for (const Member& member : members) {
        SCOPED_TRACE(member.identifier);
        const std::string folder = pilotdeck::test::fixtureRoot() + "/" + member.identifier;
        EXPECT_TRUE(boost::filesystem::is_regular_file(folder + "/plugin.json"));
        PluginLibrary library(folder, member.identifier);
        ASSERT_TRUE(library.loaded());
        const auto identifier = library.exports().getIdentifier;
        const auto name = library.exports().getName;
        const auto negotiate = library.exports().negotiateVersion;
        const auto create = library.exports().createPlugin;
        // These pointers are called directly below, so a missing export has to stop the test here
        // instead of crashing it.
        ASSERT_TRUE(identifier && name && negotiate && create);
        ASSERT_NE(library.exports().setDefaultLogManager, nullptr);

        EXPECT_EQ(identifier(), member.identifier);
        EXPECT_EQ(name(), member.displayName);
        // Each case gives the host's lowest and highest version. The library answers 6913 when the
        // case expects a plug-in, and -1 otherwise.
        for (const pilotdeck::test::NegotiationCase& row : pilotdeck::test::negotiationCases) {
            SCOPED_TRACE(row.label);
            EXPECT_EQ(negotiate(row.hostMin, row.hostMax), row.created ? 6913 : -1);
        }

        // Declared after the library, so it is destroyed first. The plug-in's code lives in that
        // library and must still be loaded when the last pointer lets go.
        boost::shared_ptr<IPlugin> plugin;
        // The neighbours on both sides of 6913 are refused. The pointer starts out null here, so
        // this loop can't tell a cleared pointer from one left alone; the last create below can,
        // because the pointer then holds a plug-in.
        for (const int version : {6912, 6914}) {
            create(plugin, version);
            EXPECT_EQ(plugin, nullptr) << version;
        }
        create(plugin, 6913);
        ASSERT_NE(plugin, nullptr);
        EXPECT_EQ(plugin->getState(), PluginState::created);
        EXPECT_TRUE(plugin->getDependencies().empty());
        EXPECT_EQ(plugin->getIdentifier(), member.identifier);
        EXPECT_EQ(plugin->getName(), member.displayName);
        // A second create empties the pointer before anything else.
        create(plugin, 6912);
        EXPECT_EQ(plugin, nullptr);
    }
}

// Takes each library through load, create, initialise, finalize and unload against one shared set
// of services, and checks after each one that nothing it registered remains.
TEST(AreaLibrary, each_library_initialises_against_the_host_and_unloads_with_nothing_left)
{
    const auto context = boost::make_shared<vemo::context::ApplicationContext>();
    const auto commands = boost::make_shared<RecordingCommandManager>();
    const auto robots = boost::make_shared<FakeRobotManager>();
    const auto layers = RecordingLayerManager::create();
    const auto view = boost::make_shared<FakeMapEditorView>();
    // The vector names its element type because the pointers are of different classes and have no
    // common type to deduce. The main service gets no variable, as the test makes no call on it.
    for (const auto& service : std::vector<vemo::context::IContext::ServicePtr>{
             commands, robots, layers, view, boost::make_shared<FakePilotDeckMain>()})
        context->addService(service);
    const auto host = boost::make_shared<FakePluginHost>(context);
    for (const Member& member : members) {
        SCOPED_TRACE(member.identifier);
        const std::string folder = pilotdeck::test::fixtureRoot() + "/" + member.identifier;
        // Taken afresh for each library, so a service left behind is reported under the library
        // that left it.
        const size_t servicesBefore = context->getAllServices().size();
        {
            // The library and the plug-in live only in this block. At its end the plug-in pointer
            // goes first and the library after it, so the checks behind the block run with the
            // library gone.
            PluginLibrary library(folder, member.identifier);
            ASSERT_TRUE(library.loaded());
            boost::shared_ptr<IPlugin> plugin;
            library.exports().createPlugin(plugin, 6913);
            ASSERT_NE(plugin, nullptr);
            plugin->setPluginDirectory(folder);
            ASSERT_TRUE(plugin->initialize(host));
            EXPECT_EQ(plugin->getState(), PluginState::running);
            // Every button's icon ships: in the folder, or in the library's own resources.
            int icons = 0;
            for (const auto& service : context->getAllServices()) {
                const auto command = boost::dynamic_pointer_cast<ICommand>(service);
                // The context holds the services of the whole test, so only commands that name
                // this plug-in as their owner count.
                if (!command || command->getPlugin() != plugin) continue;
                const std::string icon = command->getIcon("");
                // A leading ":/" marks a Qt resource path, used as it stands; other names are
                // taken relative to the plug-in's folder. Resources built into the library can
                // only be found while it is loaded, so this check stays inside the block.
                const std::string path = icon.rfind(":/", 0) == 0 ? icon : folder + "/" + icon;
                EXPECT_TRUE(QFile::exists(QString::fromStdString(path))) << command->getId() << ": " << path;
                ++icons;
            }
            // Without a lower bound the loop above would also pass when it found no command at
            // all.
            EXPECT_GE(icons, 5);
            // Has to come before the block ends, since finalize is itself code of the library.
            plugin->finalize();
            EXPECT_EQ(plugin->getState(), PluginState::finalized);
        }
        // Unloaded: no handler of the library is left to call.
        robots->robotConnectedEvent().fire(nullptr);
        robots->robotDisconnectedEvent().fire(nullptr);
        // Finalize must undo all that initialize registered. The service count is compared with
        // the one taken before loading, while layers and area editors must be down to none.
        EXPECT_EQ(context->getAllServices().size(), servicesBefore);
        EXPECT_EQ(layers->layerCount(), 0);
        EXPECT_TRUE(view->areaEditorKeys().empty());
    }
    context->removeAllServices();
}

} // namespace
