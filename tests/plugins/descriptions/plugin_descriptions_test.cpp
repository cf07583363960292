// The folders the build lays out for the shipped plug-ins, read as the host
// reads them: every one gives a record of its own id, and none is missing.
#include "plugin_host/plugin_folder_scan.h"

#include "support/test_executable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using vemo::kairon::pilot_deck::PluginFolderScan;
using vemo::kairon::pilot_deck::PluginRegistry;

// Checks the plug-in folders that the build puts beside the test executable against a fixed table
// of ids, names and dependencies. The test walks the folders, lets the folder scan read each one
// that holds a description, and gathers the records in a map of the same type as the table. One
// comparison at the end then shows missing, extra and differing plug-ins together. The equality
// operator and the printer serve that comparison and its failure text.
struct Shipped {
    std::string name;
    // Ids of the plug-ins it needs initialised first.
    std::vector<std::string> dependencies;

    // The dependencies compare as vectors, so their order counts as well as their ids.
    bool operator==(const Shipped& other) const
    {
        return std::tie(name, dependencies) == std::tie(other.name, other.dependencies);
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Shipped. The patrol row prints its name in quotes, then "after" and the list holding the poi id.
void PrintTo(const Shipped& shipped, std::ostream* out)
{
    *out << '"' << shipped.name << "\" after " << testing::PrintToString(shipped.dependencies);
}

// Each key is both a folder name and the id its record must give. A plug-in added to or dropped
// from the build needs the same change here.
const std::map<std::string, Shipped> shippedPlugins = {
    {"pilotdeck.plugin.framegrabber", {"Pilotdeck Frame Grabber", {}}},
    {"pilotdeck.plugin.vexel_cfg_tool", {"Quorbel Config Tool", {}}},
    {"pilotdeck.plugin.config_tool", {"Kairon Config Tool", {}}},
    {"pilotdeck.plugin.schedule_area", {"Kairon Schedule Area", {}}},
    {"pilotdeck.plugin.elevator_area", {"Kairon Elevator Area", {}}},
    {"pilotdeck.plugin.forbidden_area", {"Kairon Forbidden Area", {}}},
    {"pilotdeck.plugin.dangerous_area", {"Kairon Dangerous Area", {}}},
    {"pilotdeck.plugin.coverage_area", {"Kairon Coverage Area", {}}},
    {"pilotdeck.plugin.maintenance_area", {"Kairon Maintenance Area", {}}},
    {"pilotdeck.plugin.poi", {"Kairon POI", {}}},
    {"pilotdeck.plugin.virtualtrack", {"Kairon Virtual Track", {}}},
    {"pilotdeck.plugin.peer_log", {"Kairon Peer Log", {}}},
    {"pilotdeck.plugin.patrol", {"Kairon Patrol", {"pilotdeck.plugin.poi"}}},
    {"pilotdeck.plugin.sensor_map", {"Kairon Sensor Map", {}}},
    {"pilotdeck.plugin.audit_log", {"Kairon Audit Log", {}}},
    {"pilotdeck.plugin.relocation", {"Kairon Relocation", {}}},
    {"pilotdeck.plugin.measure", {"Kairon Measure", {}}},
    {"pilotdeck.plugin.simple_virtual_track", {"Kairon Simple Virtual Track", {"pilotdeck.plugin.virtualtrack"}}},
    {"pilotdeck.plugin.simple_virtual_wall", {"Kairon Simple Virtual Wall", {}}},
};

TEST(PluginDescriptions, every_shipped_plugin_folder_gives_the_host_a_record_of_its_own_id)
{
    const QDir root(QString::fromStdString(pilotdeck::test::besideTestExecutable(PILOTDECK_SHIPPED_PLUGINS)));
    // Without this stop a missing root would list no folders and look as if every plug-in were
    // absent.
    ASSERT_TRUE(root.exists()) << root.path().toStdString();
    PluginRegistry registry;
    const vemo::system::util::Logger logger("pilotdeck.test.PluginDescriptions");
    const PluginFolderScan scan(registry, logger);

    std::map<std::string, Shipped> described;
    // The build's own folders sit beside the plug-in folders; only those
    // holding a description are plug-ins.
    for (const QFileInfo& folder : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!QFileInfo(folder.filePath() + "/plugin.json").isFile()) {
            continue;
        }
        const std::string id = folder.fileName().toStdString();
        SCOPED_TRACE(id);
        const auto record = scan.readFolder(folder);
        // The record is dereferenced from here on, so a folder that gives none ends the test.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->id, id);
        Shipped& shipped = described[record->id];
        shipped.name = record->name;
        // Only the id of a dependency is compared; the second half of the pair is left unchecked.
        for (const auto& dependency : record->installedRevision->dependencies) {
            shipped.dependencies.push_back(dependency.first);
        }
    }
    EXPECT_THAT(described, testing::ContainerEq(shippedPlugins));
}

} // namespace
