// The built tool libraries as the host meets them: opened by the host's own
// loader through dlopen, in the folder layout they ship in, and registering
// with the host what their plug-in objects make.
#include "app/plugin_host/plugin_host_harness.h"
#include "host_api/commands/i_command.h"
#include "host_api/plugin_host/plugin_loader.h"
#include "support/app/recording_command_manager.h"

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using pilotdeck::test::PluginHostHarness;
using pilotdeck::test::fixtureRoot;
using vemo::kairon::pilot_deck::PluginLoader;
using vemo::kairon::pilot_deck::test::RecordingCommandManager;
using vemo::kairon::pilot_deck::ICommand;
using vemo::plugin::PluginState;
using Ids = std::vector<std::string>;

// What one library is expected to export and register.
struct Library {
    std::string id;
    std::string name;
    // Empty: the plug-in has no command.
    std::string command;
    // Relative to the library's own folder, and empty along with the command.
    std::string icon;
};

const Library libraries[] = {
    {"pilotdeck.plugin.sensor_map", "Kairon Sensor Map", "", ""},
    {"pilotdeck.plugin.relocation", "Kairon Relocation", "pilotdeck.plugin.relocation.recover_localization",
     "res/images/icons/recover_localization.png"},
    {"pilotdeck.plugin.measure", "Kairon Measure", "pilotdeck.plugin.measure.measure_tool_cmd",
     "res/images/icons/MeasureTool.png"},
    {"pilotdeck.plugin.peer_log", "Kairon Peer Log", "pilotdeck.plugin.peer_log.peer_log",
     "res/images/icons/peer_log.png"},
    {"pilotdeck.plugin.audit_log", "Kairon Audit Log", "pilotdeck.plugin.audit_log.audit_log",
     "res/images/icons/audit_log.png"},
};

// Holds the library as bin/<id>.so and its icon under the path given in the table.
std::string folderOf(const Library& library)
{
    return fixtureRoot() + "/" + library.id;
}

// Checks the files on disk first, then what the loader and the plug-in object say, once per
// negotiation row.
TEST(ToolLibraries, exports_name_each_plugin_and_create_it_only_for_6913)
{
    for (const Library& library : libraries) {
        SCOPED_TRACE(library.id);
        // Checked apart from the loading, so a library missing from the folder is told apart from
        // one that refuses to create its plug-in.
        EXPECT_TRUE(boost::filesystem::is_regular_file(folderOf(library) + "/bin/" + library.id + ".so"));
        if (!library.icon.empty()) {
            EXPECT_TRUE(boost::filesystem::is_regular_file(folderOf(library) + "/" + library.icon));
        }
        for (const pilotdeck::test::NegotiationCase& row : pilotdeck::test::negotiationCases) {
            SCOPED_TRACE(row.label);
            // A new host for each row, so neither a version range nor a plug-in is carried over
            // from the row before.
            PluginHostHarness harness;
            harness.host->setApiVersion(row.hostMin, row.hostMax);
            PluginLoader loader(harness.host, folderOf(library), library.id);
            EXPECT_EQ(loader.getIdentifier(), library.id);
            EXPECT_EQ(loader.getName(), library.name);
            const auto plugin = loader.getOrCreatePlugin();
            // Not fatal, so the remaining rows and libraries still run after a mismatch; the test
            // below then guards the use of the pointer.
            EXPECT_EQ(plugin != nullptr, row.created);
            if (plugin) {
                // The plug-in object must give the same id and name as its library gave through
                // the loader.
                EXPECT_EQ(plugin->getIdentifier(), library.id);
                EXPECT_EQ(plugin->getName(), library.name);
                EXPECT_TRUE(plugin->getDependencies().empty());
            }
        }
    }
}

// The command ids among the context's services.
std::vector<std::string> commandIds(vemo::context::IContext& context)
{
    std::vector<std::string> ids;
    // Commands are ordinary services in the context, so they are picked out by type. Other
    // services, such as the command manager added by the test below, are passed over.
    for (const auto& service : context.getAllServices()) {
        if (const auto command = boost::dynamic_pointer_cast<ICommand>(service)) ids.push_back(command->getId());
    }
    return ids;
}

// Takes each plug-in through one whole life and compares the commands in the context while it runs
// and after it is finalised.
TEST(ToolLibraries, each_loaded_plugin_registers_its_command_and_removes_it_again)
{
    for (const Library& library : libraries) {
        SCOPED_TRACE(library.id);
        PluginHostHarness harness;
        const auto commands = boost::make_shared<RecordingCommandManager>();
        // In place before the plug-in initialises, so the journal covers its whole life.
        harness.context->addService(commands);
        PluginLoader loader(harness.host, folderOf(library), library.id);
        // Declared after the loader and so released before it, which matters because the plug-in's
        // code lives in the library the loader opened.
        const auto plugin = loader.getOrCreatePlugin();
        ASSERT_NE(plugin, nullptr);
        plugin->setPluginDirectory(folderOf(library));
        ASSERT_TRUE(plugin->initialize(harness.host));
        EXPECT_EQ(plugin->getState(), PluginState::running);
        // The whole list is compared, so a plug-in must register its one command and no other; the
        // sensor map must register none.
        const Ids expected = library.command.empty() ? Ids{} : Ids{library.command};
        EXPECT_EQ(commandIds(*harness.context), expected);
        plugin->finalize();
        EXPECT_EQ(plugin->getState(), PluginState::finalized);
        EXPECT_TRUE(commandIds(*harness.context).empty());
        // The journal must hold this entry and nothing else. For the measure plug-in that is
        // "removeCommand pilotdeck.plugin.measure.measure_tool_cmd"; a second removal would fail
        // the comparison.
        const Ids removals = library.command.empty() ? Ids{} : Ids{"removeCommand " + library.command};
        EXPECT_EQ(commands->journal(), removals);
    }
}

} // namespace
