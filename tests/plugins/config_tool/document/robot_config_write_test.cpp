// Writing the record back as a document: the selection, public mode, the
// robot's form, the aperture rule and the sensors' member rules.
#include "config_tool/document/robot_config.h"

#include "config_tool/document/config_json_files.h"
#include "config_tool/resources/config_tool_resources.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;
using vemo::kairon::pilot_deck::ConfigItemSet;
using vemo::kairon::pilot_deck::isItemInSet;
using vemo::kairon::pilot_deck::isPublicItem;
using vemo::kairon::pilot_deck::RobotConfig;
using vemo::kairon::pilot_deck::SensorConfig;

// The list the plug-in ships.
const Json::Value& shippedPublicItems()
{
    // Built once, on the first call. The resources have to be initialised before the ":/" path can
    // be opened. A failed load counts against whichever test asks first, and the later ones go on
    // with the value as it was left.
    static const Json::Value items = [] {
        vemo::kairon::pilot_deck::initConfigToolResources();
        QString error;
        Json::Value value;
        if (!vemo::kairon::pilot_deck::loadJsonFile(error, value, ":/PilotdeckConfigToolPlugin/res/PublicConfig.json"))
            ADD_FAILURE() << error.toStdString();
        return value;
    }();
    return items;
}

Json::Value written(const RobotConfig& config, const ConfigItemSet& selected, bool forRobot = false,
                    bool publicOnly = false)
{
    // Starting from an array proves that toJson sets the type itself: with nothing selected the
    // result still has to be an object, {} and not [].
    Json::Value out(Json::arrayValue);  // replaced whatever it held
    config.toJson(out, forRobot, publicOnly, shippedPublicItems(), selected);
    return out;
}

// The document as one string, for tests that search for a member name wherever it might turn up.
std::string writtenText(const RobotConfig& config, const ConfigItemSet& selected, bool publicOnly)
{
    return compactJson(written(config, selected, false, publicOnly));
}

TEST(RobotConfigWrite, defaults_with_an_empty_selection)
{
    // An aperture is a start and a size: from -pi over 2 pi is the full circle. The file document
    // leaves this default out, the robot's does not.
    const RobotConfig defaults;
    EXPECT_EQ(written(defaults, {}), parseJson("{}"));
    // The robot is always told its aperture.
    EXPECT_EQ(written(defaults, {}, true),
              parseJson(R"({"lidar":{"aperture":[{"size":6.283185307179586,"start":-3.141592653589793}]}})"));
}

TEST(RobotConfigWrite, selected_items_and_their_ancestors)
{
    const RobotConfig defaults;
    struct Row {
        const char* label;
        ConfigItemSet selected;
        const char* document;
    };
    // Expected and written documents are compared as parsed values, so member order does not
    // matter but the number type does: 1.0 is not equal to the integer 1. The 0.7 row fails if the
    // float is widened as it is, since that gives about 0.69999999.
    const Row rows[] = {
        {"one item", {"base.robot_size"}, R"({"base":{"robot_size":0.36}})"},
        {"a float as its shortest decimal", {"base.robot_line_speed"}, R"({"base":{"robot_line_speed":0.7}})"},
        {"core pose by its parent", {"base.kairon_core_pose"}, R"({"base":{"kairon_core_pose":{"head_up":true,"yaw":0.0}}})"},
        {"core pose member alone", {"base.kairon_core_pose.head_up"}, R"({"base":{"kairon_core_pose":{"head_up":true}}})"},
        {"enumerations as words", {"base.driving_model", "docking.docking_method"},
         R"({"base":{"driving_model":"differential"},"docking":{"docking_method":"laserpattern"}})"},
        {"a whole section", {"motion_plan"},
         R"({"motion_plan":{"angular_acceleration":1.0,"brake_deceleration":1.5,"linear_acceleration":1.0,"linear_deceleration":4.0,"side_margin":0.1}})"},
        {"lidar pose without zero members", {"lidar.installation_pose"},
         R"({"lidar":{"installation_pose":{"x":-0.0304,"yaw":3.141592653589793}}})"},
        {"a key that only starts like a selected one", {"base.robot"}, "{}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(written(defaults, row.selected), parseJson(row.document));
    }
    // The robot's form writes the zero members too. The row above for the same selection gives
    // only x and yaw, here pitch, roll, y and z appear as 0.0.
    EXPECT_EQ(written(defaults, {"lidar.installation_pose"}, true),
              parseJson(R"({"lidar":{"aperture":[{"size":6.283185307179586,"start":-3.141592653589793}],)"
              R"("installation_pose":{"pitch":0.0,"roll":0.0,"x":-0.0304,"y":0.0,"yaw":3.141592653589793,"z":0.0}}})"));
}

TEST(RobotConfigWrite, public_mode_writes_public_items_only)
{
    const RobotConfig defaults;
    // The selected dock_supported is not public, and with nothing else of its section chosen no
    // empty "docking" object may be left behind.
    EXPECT_EQ(written(defaults, {"docking.dock_supported", "base.kairon_core_pose.yaw"}, false, true),
              parseJson(R"({"base":{"kairon_core_pose":{"yaw":0.0}}})"));
    // Selecting the whole section does not get round the public list. The next line finds the same
    // name outside public mode, so its absence here is not down to a misspelt search.
    EXPECT_EQ(writtenText(defaults, {"docking"}, true).find("dock_supported"), std::string::npos);
    EXPECT_NE(writtenText(defaults, {"docking"}, false).find("dock_supported"), std::string::npos);
}

TEST(RobotConfigWrite, wheel_span_apertures_and_enumerations_out_of_range)
{
    RobotConfig config;
    // A wheel span of 0 is left out even though all of "base" is selected; 0.3 further down is
    // written.
    config.wheel_span = 0;
    // Neither 7 nor 0 has a word in its enumeration. Such a value is written as an empty string,
    // the member is not dropped.
    config.driving_model = 7;
    config.docking_method = 0;
    // Start -1, size 2. An aperture that differs from the default is written although no lidar
    // item is selected and the document is not for the robot.
    config.lidar_apertures = {{-1, 2}};
    EXPECT_EQ(writtenText(config, {"base", "docking.docking_method"}, false).find("wheel_span"), std::string::npos);
    EXPECT_EQ(written(config, {"base.driving_model", "docking.docking_method"}),
              parseJson(R"({"base":{"driving_model":""},"docking":{"docking_method":""},"lidar":{"aperture":[{"size":2.0,"start":-1.0}]}})"));
    config.wheel_span = 0.3;
    EXPECT_EQ(written(config, {"base.wheel_span"}),
              parseJson(R"({"base":{"wheel_span":0.3},"lidar":{"aperture":[{"size":2.0,"start":-1.0}]}})"));
}

TEST(RobotConfigWrite, sensor_members_follow_their_rules)
{
    struct Row {
        const char* label;
        SensorConfig sensor;
        const char* written;
    };
    // The type is left at its default, which is written as "bumper". The config and beam angle are
    // set only to show that they do not come out.
    SensorConfig bus;
    bus.id = 1;
    bus.config = parseJson(R"({"keep": "out"})");
    bus.beam_angle = 0.5f;
    SensorConfig messaging;
    messaging.id = 2;
    messaging.type = 4;
    messaging.driver = "messaging";
    messaging.installation_pose.x = 0.25;
    // So close to zero that it is left out like a zero, while the 0.5 of the minimum distance is
    // written.
    messaging.max_distance = 1e-8f;
    messaging.min_distance = 0.5f;
    SensorConfig filtered;
    filtered.id = 3;
    filtered.type = 3;
    // An empty driver is not written as a member.
    filtered.driver = "";
    // This switch brings in the whole filter group, values at false or 0.0 included: inversion and
    // max_filter_height appear without being set here.
    filtered.enable_use_filter = true;
    filtered.min_filter_height = 0.25f;
    SensorConfig unknown;
    unknown.type = 9;
    const Row rows[] = {
        {"control bus: no driver, config and detail never", bus, R"({"id":1,"installation_pose":{},"type":"bumper"})"},
        {"own driver, tiny distance left out", messaging,
         R"({"driver":"messaging","id":2,"installation_pose":{"x":0.25},"min_distance":0.5,"type":"wall_sensor"})"},
        {"filter members with the filter", filtered,
         R"({"enable_use_filter":true,"enable_use_morphology_filter":true,"id":3,"installation_pose":{},"inversion":false,"max_filter_height":0.0,"min_filter_height":0.25,"type":"depth_camera"})"},
        {"type out of range", unknown, R"({"id":0,"installation_pose":{},"type":""})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        RobotConfig config;
        config.sensors = {row.sensor};
        // The row's text is one array element, so a member too many or too few fails the
        // comparison as well as a wrong value.
        EXPECT_EQ(written(config, {"base.sensors"}), parseJson(std::string(R"({"base":{"sensors":[)") + row.written + "]}}"));
    }
}

TEST(RobotConfigWrite, save_and_reload_resets_what_is_never_written)
{
    RobotConfig config;
    SensorConfig sensor;
    sensor.id = 5;
    sensor.type = 2;
    // Not the default, so that the reload can show the difference: the angle is not written and
    // comes back as 0.2617994.
    sensor.beam_angle = 0.9f;
    config.sensors = {sensor};
    config.model_name = "R2";
    Json::Value document;
    config.toJson(document, false, false, shippedPublicItems(), {"base"});

    RobotConfig reloaded;
    ConfigItemSet selected;
    EXPECT_FALSE(reloaded.fromJson(document, selected).hasProblems);
    EXPECT_EQ(reloaded.model_name, "R2");
    ASSERT_EQ(reloaded.sensors.size(), 1u);
    EXPECT_EQ(reloaded.sensors[0].beam_angle, 0.2617994f);
    Json::Value again;
    // Uses the selection that fromJson collected, not "base" again. Equal documents mean that
    // reading marks enough items to write everything that was read.
    reloaded.toJson(again, false, false, shippedPublicItems(), selected);
    EXPECT_EQ(again, document);
}

TEST(PublicItems, the_shipped_list_by_section_and_subtree)
{
    struct Row {
        const char* key;
        bool isPublic;
    };
    // "base" is not public as a whole although items below it are, while kairon_core_pose is
    // public together with its yaw. Unknown keys and the empty key count as not public.
    const Row rows[] = {
        {"base.kairon_core_pose.yaw", true},  {"base.kairon_core_pose", true},
        {"base.robot_size", true},            {"base.low_battery_auto_homing", false},
        {"docking.dock_supported", false},    {"docking.dock_length", true},
        {"lidar.aperture", true},             {"base", false},
        {"base.unknown", false},              {"nowhere.at_all", false},
        {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(isPublicItem(row.key, shippedPublicItems()), row.isPublic);
    }
    // A section given as one boolean decides for everything below it.
    const Json::Value sections = parseJson(R"({"base": true, "docking": false, "lidar": 3})");
    // The boolean answers for keys two levels down as well. The 3 is neither a boolean nor an
    // object and makes nothing public.
    EXPECT_TRUE(isPublicItem("base.kairon_core_pose.yaw", sections));
    EXPECT_FALSE(isPublicItem("docking.dock_length", sections));
    EXPECT_FALSE(isPublicItem("lidar.aperture", sections));
    // A boolean is only understood for a section; as the whole list it makes nothing public.
    EXPECT_FALSE(isPublicItem("base.x", Json::Value(true)));
}

TEST(PublicItems, item_in_set_by_itself_or_an_ancestor)
{
    const ConfigItemSet set{"base.kairon_core_pose", "lidar"};
    EXPECT_TRUE(isItemInSet("base.kairon_core_pose.yaw", set));
    EXPECT_TRUE(isItemInSet("base.kairon_core_pose", set));
    EXPECT_TRUE(isItemInSet("lidar.aperture", set));
    // The search goes upwards only: a selected child does not bring in its parent.
    EXPECT_FALSE(isItemInSet("base", set));
    // Names match by whole parts between dots. "base.kairon_core" is the beginning of an entry,
    // and "lidarx" begins with one, yet neither is in the set.
    EXPECT_FALSE(isItemInSet("base.kairon_core", set));
    EXPECT_FALSE(isItemInSet("lidarx.pose", set));
}

} // namespace
