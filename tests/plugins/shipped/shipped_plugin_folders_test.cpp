// The folders the build lays out for the shipped plug-ins, read as the host
// and the plug-ins read them: every one gives the host a record of its own id,
// none is missing, and each translation answers in the context its texts ask.
#include "framework/plugin_translator.h"
#include "plugin_host/plugin_folder_scan.h"

#include "support/test_executable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using vemo::kairon::pilot_deck::PluginFolderScan;
using vemo::kairon::pilot_deck::PluginRegistry;

struct Shipped {
    std::string name;
    // Ids of the plug-ins it needs initialised first.
    std::vector<std::string> dependencies;

    bool operator==(const Shipped& other) const
    {
        return std::tie(name, dependencies) == std::tie(other.name, other.dependencies);
    }
};

void PrintTo(const Shipped& shipped, std::ostream* out)
{
    *out << '"' << shipped.name << "\" after " << testing::PrintToString(shipped.dependencies);
}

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

const std::string& shippedRoot()
{
    static const std::string root = pilotdeck::test::besideTestExecutable(PILOTDECK_SHIPPED_PLUGINS);
    return root;
}

TEST(ShippedPluginFolders, every_one_gives_the_host_a_record_of_its_own_id)
{
    const QDir root(QString::fromStdString(shippedRoot()));
    ASSERT_TRUE(root.exists()) << root.path().toStdString();
    PluginRegistry registry;
    const vemo::system::util::Logger logger("pilotdeck.test.ShippedPluginFolders");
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
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->id, id);
        // The details pane shows it in place of "unknown".
        EXPECT_FALSE(record->version->releaseNote.empty());
        Shipped& shipped = described[record->id];
        shipped.name = record->name;
        for (const auto& dependency : record->version->dependencies) {
            shipped.dependencies.push_back(dependency.first);
        }
    }
    EXPECT_THAT(described, testing::ContainerEq(shippedPlugins));
}

// One text of each plug-in that installs a translator, in the context its code
// asks for it (the qualified class name for a class's own tr).
struct TranslatedText {
    const char* id;
    const char* context;
    const char* source;
    const char* chinese;
};
const TranslatedText translatedTexts[] = {
    {"pilotdeck.plugin.framegrabber", "vemo::kairon::pilot_deck::AutoDiscoverLidarDlg", "Lidar List", "雷达列表"},
    {"pilotdeck.plugin.vexel_cfg_tool", "vemo::kairon::pilot_deck::VexelCfgToolAdvForm", "Upload", "上传"},
    {"pilotdeck.plugin.config_tool", "vemo::kairon::pilot_deck::NrvnConfigToolForm", "Sensors", "传感器"},
    {"pilotdeck.plugin.schedule_area", "RestrictedPointManagerWidget", "Create Schedule Point", "创建调度点"},
    {"pilotdeck.plugin.elevator_area", "addElevatorAreaDlg", "Front Door", "前门"},
    {"pilotdeck.plugin.forbidden_area", "QObject", "Quick Draw", "快速绘制"},
    {"pilotdeck.plugin.dangerous_area", "addDangerousAreaDlg", "Slop Area", "斜坡区域"},
    {"pilotdeck.plugin.coverage_area", "QObject", "Sweep", "清扫"},
    {"pilotdeck.plugin.maintenance_area", "QObject", "Draw\nMaintenance Area", "绘制\n维护区域"},
    {"pilotdeck.plugin.poi", "vemo::kairon::pilot_deck::PoiManagerWidget", "Create POI", "创建 POI"},
    {"pilotdeck.plugin.virtualtrack", "VirtualTrackPlugin", "Virtual track cross or near the obstacle",
     "虚拟轨道穿过或靠近障碍物"},
    {"pilotdeck.plugin.peer_log", "vemo::kairon::pilot_deck::log_view::NrvnPeerLogForm", "Save Log", "保存日志"},
    {"pilotdeck.plugin.patrol", "PatrolCommands", "Via track", "经由轨道"},
    {"pilotdeck.plugin.sensor_map", "EyeshotMapLayer", "Eyeshot Map (Sonar)", "视野地图 (声呐)"},
    {"pilotdeck.plugin.relocation", "RecoverLocalizationCmd", "Recover\nLocalization", "恢复\n定位"},
    {"pilotdeck.plugin.simple_virtual_track", "RobotLinesLayer", "Virtual Track", "虚拟轨道"},
    {"pilotdeck.plugin.simple_virtual_wall", "RobotLinesLayer", "Virtual Wall", "虚拟墙"},
};

TEST(ShippedPluginFolders, each_translation_loads_where_its_plugin_looks_and_answers_in_its_context)
{
    const vemo::system::util::Logger logger("pilotdeck.test.ShippedPluginFolders");
    for (const TranslatedText& text : translatedTexts) {
        SCOPED_TRACE(text.id);
        // "zh_CN", as a Chinese system locale gives it, falls back to the "zh" file.
        const auto translator = vemo::plugin::PluginTranslator::create(shippedRoot() + "/" + text.id, "zh_CN", logger);
        ASSERT_NE(translator, nullptr);
        ASSERT_TRUE(translator->installed());
        EXPECT_EQ(QCoreApplication::translate(text.context, text.source).toStdString(), text.chinese);
    }
}

} // namespace
