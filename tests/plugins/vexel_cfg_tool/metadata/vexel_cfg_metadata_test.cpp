/*
 * Loads small metadata folders from disk and checks what the store keeps, how it is looked up, and
 * which message box a bad file raises. A test writes its JSON through MetadataFolder, calls load()
 * or loadFolder(), then reads the store and the journal of the scripted prompt runner. A load
 * needs components.json to succeed; models, groups and built-ins are added where a test is about
 * them. Translators are put in place before the load, because they decide which names the store
 * picks up.
 */
#include "vexel_cfg_tool/metadata/enum_item_text.h"
#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"

#include "plugins/vexel_cfg_tool/metadata_folder.h"
#include "support/app/folder_plugin.h"
#include "support/app/map_translator.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/default_log_capture.h"

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace vemo::kairon::pilot_deck {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// gtest builds a new fixture for each test, so the folder, the journal and the store start fresh.
// That matters because a store that has loaded once does not read its files again.
class VexelCfgMetadataTest : public ::testing::Test {
protected:
    bool load() { return store.load(boost::make_shared<test::FolderPlugin>(folder.pluginDirectory())); }
    std::string path(const std::string& name) const { return folder.metadata() + "/" + name; }

    test::MetadataFolder folder;
    test::ScriptedPromptRunner::Scope prompts;
    pilotdeck::test::DefaultLogCapture capture;
    VexelCfgMetadata store;
};

// The first item has name_en and no name, the second just name, together with a subitem and a
// dependency list that holds a null. Fields left out, such as the first item's max_value,
// precision and step, let a test see the defaults.
const char* const fullGroup = R"({
    "property": {"name": "LIDAR", "index": 2},
    "items": [
        {"kairon_path": "lidar.range", "name_en": "Range", "display_type": "spinbox", "data_type": "float",
         "kairon_scale_factor": 0.001, "min_value": "1 mm"},
        {"base_path": "motors.number", "name": "Motors", "display_type": "combined", "data_type": "object",
         "subitems": [{"name": "Left", "display_type": "combobox", "data_type": "enum",
                       "enums": [{"value": 1, "name": "One"}], "max_value": 5}],
         "depends": [null, {"kairon_path": "a", "value": true}]}
    ]})";

TEST_F(VexelCfgMetadataTest, a_folder_with_only_an_empty_catalogue_loads)
{
    folder.write("components.json", "{}");
    ASSERT_TRUE(load());
    EXPECT_THAT(store.models(), IsEmpty());
    EXPECT_THAT(store.configGroups(), IsEmpty());
    EXPECT_THAT(store.components().sonars, IsEmpty());
    EXPECT_THAT(store.components().batteries, IsEmpty());
    // With nothing catalogued, each of the six kinds still gets one entry, value 0 named
    // "Unknown", although the sonar and battery lists are empty.
    ASSERT_EQ(store.componentModelTable().size(), 6u);
    for (const auto& [kind, models] : store.componentModelTable()) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(models.size(), 1u);
        EXPECT_EQ(models[0].value, Json::Value(0));
        EXPECT_EQ(models[0].name, "Unknown");
    }
    EXPECT_THAT(prompts->journal(), IsEmpty());
}

TEST_F(VexelCfgMetadataTest, a_second_load_reads_no_file)
{
    folder.write("components.json", "{}");
    ASSERT_TRUE(load());
    // With the files gone, a second read would miss components.json and raise a box. True with an
    // empty journal therefore shows that the loaded state is reused.
    boost::filesystem::remove_all(folder.metadata());
    EXPECT_TRUE(load());
    EXPECT_THAT(prompts->journal(), IsEmpty());
}

TEST_F(VexelCfgMetadataTest, models_are_ordered_by_type)
{
    folder.write("components.json", "{}");
    folder.writeModel("a.json", 5, "five");
    folder.writeModel("b.json", 2, "two-b");
    folder.writeModel("C.json", 2, "two-c");
    // The extension is matched by case, so .JSON is passed over, while the capital in C.json does
    // no harm. No other file has type 1, so the null from findModel(1) below confirms the skip.
    folder.writeModel("skipped.JSON", 1);
    folder.write("vexel_models/notes.txt", "x");
    ASSERT_TRUE(load());
    ASSERT_EQ(store.models().size(), 3u);
    EXPECT_EQ(store.models()[0].type, 2);
    EXPECT_EQ(store.models()[1].type, 2);
    EXPECT_EQ(store.models()[2].type, 5);
    EXPECT_EQ(store.models()[2].manufacture_name, "Norvane");
    ASSERT_NE(store.findModel(2), nullptr);
    EXPECT_EQ(store.findModel(2)->type, 2);
    EXPECT_EQ(store.findModel(7), nullptr);
    EXPECT_EQ(store.findModel(1), nullptr);
}

TEST_F(VexelCfgMetadataTest, groups_items_and_their_defaults)
{
    folder.write("components.json", "{}");
    folder.write("config_group/lidar.json", fullGroup);
    // The built-ins of config_group/lidar.json come from a sibling folder whose name is
    // config_group with the group's file stem joined on directly, hence config_grouplidar.
    folder.write("config_grouplidar/indoor.json",
                 R"({"property": {"name": "Indoor", "vexel_models": [2, 3]}, "config": {"x": 1}})");
    // Its text is no JSON, so the load would fail if this were taken for a group or a built-in.
    folder.write("config_group/lidar/ignored.json", "not even JSON");
    ASSERT_TRUE(load());
    ASSERT_EQ(store.configGroups().size(), 1u);
    const ConfigGroupMetadata& group = store.configGroups()[0];
    EXPECT_EQ(group.name, "LIDAR");
    EXPECT_EQ(group.index, 2);
    ASSERT_EQ(group.items.size(), 2u);
    const ConfigItemMetadata& range = group.items[0];
    EXPECT_EQ(range.name, "Range");
    EXPECT_EQ(range.display_type, DisplayType::Spinbox);
    EXPECT_DOUBLE_EQ(range.kairon_scale_factor, 0.001);
    // The text "1 mm" becomes 0.001: a length with a unit is stored in metres.
    EXPECT_FLOAT_EQ(range.min_value, 0.001f);
    // The file gives this item no max_value, precision or step; the largest float, 3 and 1 are
    // what the store fills in.
    EXPECT_EQ(range.max_value, std::numeric_limits<float>::max());
    EXPECT_EQ(range.max_value, 3.40282347e38f);
    EXPECT_EQ(range.precision, 3);
    EXPECT_EQ(range.step, 1.0f);
    const ConfigItemMetadata& motors = group.items[1];
    EXPECT_EQ(motors.display_type, DisplayType::Combined);
    ASSERT_EQ(motors.subitems.size(), 1u);
    EXPECT_EQ(motors.subitems[0].enums[0].name, "One");
    EXPECT_EQ(motors.subitems[0].max_value, 5.0f);
    ASSERT_EQ(motors.depends.size(), 2u);
    // The null in depends is not dropped. It keeps its place as an entry with a null value, so
    // positions still match the file.
    EXPECT_TRUE(motors.depends[0].value.isNull());
    EXPECT_EQ(motors.depends[1].value, Json::Value(true));
    ASSERT_EQ(group.builtins.size(), 1u);
    EXPECT_EQ(group.builtins[0].name, "Indoor");
    EXPECT_THAT(group.builtins[0].vexel_models, ElementsAre(2, 3));
}

TEST_F(VexelCfgMetadataTest, a_group_without_a_builtin_folder_has_none)
{
    folder.write("components.json", "{}");
    folder.write("config_group/lidar.json", fullGroup);
    folder.write("config_group/lidar/indoor.json", "{}");  // inside, never read
    ASSERT_TRUE(load());
    EXPECT_THAT(store.configGroups()[0].builtins, IsEmpty());
}

TEST_F(VexelCfgMetadataTest, bad_files_fail_the_load_with_a_box)
{
    auto group = [](const std::string& element) {
        return R"({"property": {"name": "G"}, "items": [)" + element + "]}";
    };
    // The box's text, given the metadata folder.
    using Box = std::function<std::string(const std::string& metadata)>;
    // The argument is ignored: content that parses but does not fit gets the same text whatever
    // the file. An empty file gets the reader's own text instead, as the last case shows.
    auto refused = [](const std::string&) { return std::string("The file holds no configuration the tool can use."); };
    auto groupBox = [refused](const std::string& m) {
        const std::string file = m + "/config_group/g.json";
        return "box Error: Load ConfigGroupMetadata failed: " + refused(file) + ",\n" + file;
    };
    struct Case {
        const char* label;
        const char* file;
        std::string content;
        Box box;
    };
    // Each case spoils one file of a folder that is otherwise good. Display types are case
    // sensitive, a lidar's type has to be a text where a sonar's is a number, and a model needs
    // its manufacture_name. For a built-in the box names both the group file and the built-in
    // file.
    const Case cases[] = {
        {"display type with capitals", "config_group/g.json",
         group(R"({"name": "a", "display_type": "TextBox", "data_type": "float"})"), groupBox},
        {"item without a name", "config_group/g.json", group(R"({"display_type": "textbox", "data_type": "float"})"),
         groupBox},
        {"name of the wrong kind", "config_group/g.json",
         group(R"({"name": [1], "display_type": "textbox", "data_type": "float"})"), groupBox},
        {"lidar typed by a number", "components.json", R"({"lidars": [{"type": 1, "name": "L", "max_distance": 10}]})",
         [refused](const std::string& m) {
             return "box Error: Load components.json failed: " + refused(m + "/components.json");
         }},
        {"model without manufacture_name", "vexel_models/m.json", R"({"type": 1, "name": "M"})",
         [refused](const std::string& m) {
             const std::string file = m + "/vexel_models/m.json";
             return "box Error: Load Vexel Model failed: " + refused(file) + ",\n" + file;
         }},
        {"bad built-in", "config_grouplidar/b.json", R"({"config": 1})",
         [refused](const std::string& m) {
             return "box Error: Load builtin config of " + m + "/config_group/lidar.json failed: " +
                    refused(m) + "\nFile: " + m + "/config_grouplidar/b.json";
         }},
        {"built-in that is no JSON", "config_grouplidar/b.json", "",
         [](const std::string& m) {
             return "box Error: Load builtin config of " + m + "/config_group/lidar.json failed: file content is empty"
                    "\nFile: " + m + "/config_grouplidar/b.json";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::MetadataFolder fresh;
        fresh.write("components.json", "{}");
        fresh.write("config_group/lidar.json", fullGroup);
        // Written last so that it can replace the good components.json. The good lidar.json stays,
        // because the built-in cases need a group for their folder to belong to.
        fresh.write(c.file, c.content);
        // A runner for each case limits the journal to one load, so ElementsAre can demand exactly
        // one box.
        test::ScriptedPromptRunner::Scope runner;
        VexelCfgMetadata metadata;
        // loadFolder() is given the metadata folder itself with a closing slash, which makes its
        // file paths equal to the m + "/..." texts expected in the boxes.
        EXPECT_FALSE(metadata.loadFolder(QString::fromStdString(fresh.metadata() + "/")));
        EXPECT_FALSE(metadata.loaded());
        EXPECT_THAT(runner->journal(), ElementsAre(c.box(fresh.metadata())));
        EXPECT_EQ(runner->boxes().at(0).icon, QMessageBox::Critical);
    }
}

TEST_F(VexelCfgMetadataTest, a_missing_catalogue_fails_with_the_reader_text)
{
    EXPECT_FALSE(load());
    // The box text leaves out the path, which appears in the detailed text instead.
    EXPECT_THAT(prompts->journal(), ElementsAre("box Error: Load components.json failed: failed to open file"));
    EXPECT_EQ(prompts->boxes().at(0).detailedText.toStdString(), folder.metadata() + "/components.json: failed to open file");
}

TEST_F(VexelCfgMetadataTest, sensor_tables_and_lookups)
{
    folder.write("components.json", R"({
        "sonars": [{"type": 4, "name": "US-4", "distance_limit": 2000}, {"type": 9, "name": "US-9", "distance_limit": 1}],
        "bumpers": [{"type": 1, "name": "B1", "image": "b.png"}],
        "lidars": [{"type": "kx", "name": "KX", "max_distance": "25 m"}]})");
    // The map is keyed by the English source text. "Bumper" has no entry and so keeps its English
    // name.
    test::MapTranslator german(std::map<std::string, QString>{{"Cliff", "Absturz"}});
    ASSERT_TRUE(load());
    ASSERT_EQ(store.sensorKinds().size(), 6u);
    EXPECT_EQ(store.sensorKinds()[1].name, "Absturz");
    EXPECT_EQ(store.sensorKinds()[0].name, "Bumper");
    ASSERT_NE(store.findSensorKind("magnetic_tape_detector"), nullptr);
    EXPECT_EQ(store.findSensorKind("lidar"), nullptr);
    ASSERT_NE(store.findSensorBoard("sensor_board_2"), nullptr);
    EXPECT_EQ(store.findSensorBoard("sensor_board_2")->name, "Sensor Board 2");
    EXPECT_EQ(store.components().lidars[0].max_distance, 25);
    const EnumItemMetadata* sonar = store.findComponentModel("sonar", 9);
    ASSERT_NE(sonar, nullptr);
    EXPECT_EQ(sonar->name, "US-9");
    EXPECT_EQ(store.findComponentModel("sonar", 5), nullptr);
    // Lidars are read into components(), yet the kind "lidar" has no list of models here. Their
    // type is a text such as "kx", while this lookup is asked for a number.
    EXPECT_EQ(store.findComponentModel("lidar", 4), nullptr);
    EXPECT_THAT(store.componentModels("lidar"), IsEmpty());
    EXPECT_EQ(store.componentModels("bumper").size(), 1u);
    EXPECT_EQ(VexelCfgMetadata::findRangeComponent(store.components().sonars, 4)->distance_limit, 2000);
    EXPECT_EQ(VexelCfgMetadata::findRangeComponent(store.components().cliffs, 4), nullptr);
    EXPECT_EQ(nameOrNullText(sonar), "US-9");
    EXPECT_EQ(nameOrNullText(nullptr), "Null");
}

TEST_F(VexelCfgMetadataTest, localized_names_follow_the_translation)
{
    folder.write("components.json", "{}");
    folder.write("config_group/g.json", R"({"property": {"name_de": "Gruppe", "name": "Group"}, "items": [
        {"name_de": "Eintrag", "name": "Item", "display_type": "textbox", "data_type": "string"},
        {"name": "Only", "display_type": "textbox", "data_type": "string"}]})");
    // The translation of "name_en" is itself the JSON key to read, here name_de. An item without
    // that key falls back to name, as "Only" does.
    test::MapTranslator german(std::map<std::string, QString>{{"name_en", "name_de"}});
    ASSERT_TRUE(load());
    EXPECT_EQ(store.configGroups()[0].name, "Gruppe");
    EXPECT_EQ(store.configGroups()[0].items[0].name, "Eintrag");
    EXPECT_EQ(store.configGroups()[0].items[1].name, "Only");
}

} // namespace
} // namespace vemo::kairon::pilot_deck
