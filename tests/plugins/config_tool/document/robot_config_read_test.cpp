// Reading robot configuration documents into the record: defaults, the
// per-item report, the selected items and the reader's warnings.
#include "config_tool/document/robot_config.h"

#include "core/pi.h"
#include "plugins/vexel_cfg_tool/config_log_lines.h"
#include "support/json_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using pilotdeck::test::DefaultLogCapture;
using pilotdeck::test::parseJson;
using testing::ElementsAre;
using testing::IsEmpty;
using vemo::kairon::pilot_deck::ConfigItemSet;
using vemo::kairon::pilot_deck::ConfigParseReport;
using vemo::kairon::pilot_deck::KeyParseResult;
using vemo::kairon::pilot_deck::RobotConfig;
using vemo::kairon::pilot_deck::test::configMessages;

using vemo::core::pi;

// Finds the report entry of one item by its full key, such as "base.robot_size". The pointer leads
// into the report, so it is valid only while that report lives unchanged. A null result means the
// report has no such entry, which differs from an entry whose found is false, so callers check it
// before use.
const KeyParseResult* entry(const ConfigParseReport& report, const std::string& key)
{
    const auto found = std::find_if(report.results.begin(), report.results.end(),
                                    [&key](const KeyParseResult& result) { return result.key == key; });
    return found == report.results.end() ? nullptr : &*found;
}

// Parses a text into a fresh record with an empty selection and keeps all three results together.
// The parse runs in the constructor body, when config and selected already exist and can be
// filled. A log capture must therefore be created before a Read.
struct Read {
    explicit Read(const std::string& text) { report = config.fromJson(parseJson(text), selected); }
    RobotConfig config;
    ConfigItemSet selected;
    ConfigParseReport report;
};

TEST(RobotConfigRead, empty_document_gives_the_defaults_and_38_entries_none_found)
{
    // The selection and the record start out changed, to show what a read without any items does
    // to them: the record goes back to its defaults, while the selection stays as it was.
    ConfigItemSet selected{"base.robot_size"};
    RobotConfig config;
    config.robot_size = 9;
    const ConfigParseReport report = config.fromJson(parseJson("{}"), selected);
    // An absent item is not a problem; it is only reported as not found.
    EXPECT_FALSE(report.hasProblems);
    ASSERT_EQ(report.results.size(), 38u);
    for (const KeyParseResult& result : report.results) {
        SCOPED_TRACE(result.key);
        EXPECT_FALSE(result.found);
        EXPECT_FALSE(result.ok);
    }
    EXPECT_EQ(report.results.front().key, "base.manufacture_id");
    EXPECT_EQ(report.results.back().key, "docking.landing_backward_speed_ratio");
    // The aperture has no entry here because the document has no lidar object. With one, even an
    // empty one, the report grows to 39 entries.
    EXPECT_EQ(entry(report, "lidar.aperture"), nullptr);
    // The key stays selected although the item was not found, so reading adds keys but does not
    // take this one away.
    EXPECT_THAT(selected, ElementsAre("base.robot_size"));

    const RobotConfig defaults;
    // The 9 set above is gone, so values from before the read do not survive it.
    EXPECT_EQ(config.robot_size, 0.36);
    EXPECT_EQ(config.model_id, 4096);
    EXPECT_EQ(config.manufacture_name, "Norvane");
    EXPECT_EQ(config.lidar_pose.x, -0.0304);
    EXPECT_EQ(config.lidar_pose.yaw, pi);
    EXPECT_EQ(config.docking_method, 2);
    EXPECT_TRUE(config.lidar_apertures.empty());
    EXPECT_TRUE(config.sensors.empty());
    EXPECT_EQ(config.landing_backward_speed_ratio, defaults.landing_backward_speed_ratio);
}

TEST(RobotConfigRead, single_items_with_their_outcome_and_value)
{
    struct Row {
        const char* label;
        const char* document;
        const char* key;
        bool ok;
        // Checks the record after the read. For a refused item this is mostly that the default is
        // still there.
        std::function<bool(const RobotConfig&)> holds;
    };
    // Out-of-range numbers are treated in two ways: the model id text "0xFFFFFFFF" is cut to
    // 2147483647 and accepted, while 3000000000 for the manufacture id is refused and leaves 255.
    // Units are converted, so "2 minute" becomes 120 and "450 mm" becomes 0.45. A pose that is
    // given but incomplete gets 0 for the missing members, not the record's defaults: x becomes 0
    // rather than -0.0304, and yaw 0 rather than pi.
    const Row rows[] = {
        {"model id as hexadecimal text", R"({"base": {"model_id": "0x1000"}})", "base.model_id", true,
         [](const RobotConfig& c) { return c.model_id == 4096; }},
        {"model id as decimal number", R"({"base": {"model_id": 77}})", "base.model_id", true,
         [](const RobotConfig& c) { return c.model_id == 77; }},
        {"model id saturates at 32 bits", R"({"base": {"model_id": "0xFFFFFFFF"}})", "base.model_id", true,
         [](const RobotConfig& c) { return c.model_id == 2147483647; }},
        {"model id of letters is a problem", R"({"base": {"model_id": "abc"}})", "base.model_id", false,
         [](const RobotConfig& c) { return c.model_id == 4096; }},
        {"hardware version of letters", R"({"base": {"hardware_version": "abc"}})", "base.hardware_version", false,
         [](const RobotConfig& c) { return c.hardware_version == 1; }},
        {"integer out of range keeps the default", R"({"base": {"manufacture_id": 3000000000}})",
         "base.manufacture_id", false, [](const RobotConfig& c) { return c.manufacture_id == 255; }},
        {"integer given as a real keeps its integer part", R"({"base": {"manufacture_id": 7.9}})",
         "base.manufacture_id", true, [](const RobotConfig& c) { return c.manufacture_id == 7; }},
        {"driving model words are case-sensitive", R"({"base": {"driving_model": "Holonomic"}})",
         "base.driving_model", false, [](const RobotConfig& c) { return c.driving_model == 0; }},
        {"driving model word", R"({"base": {"driving_model": "holonomic"}})", "base.driving_model", true,
         [](const RobotConfig& c) { return c.driving_model == 1; }},
        {"docking method word", R"({"docking": {"docking_method": "irtower_2p"}})", "docking.docking_method", true,
         [](const RobotConfig& c) { return c.docking_method == 1; }},
        {"hibernate time in minutes", R"({"lidar": {"hibernate_time": "2 minute"}})", "lidar.hibernate_time", true,
         [](const RobotConfig& c) { return c.lidar_hibernate_time == 120; }},
        {"length with a unit", R"({"base": {"robot_size": "450 mm"}})", "base.robot_size", true,
         [](const RobotConfig& c) { return std::abs(c.robot_size - 0.45) < 1e-6; }},
        {"string item given a number", R"({"base": {"model_name": 5}})", "base.model_name", false,
         [](const RobotConfig& c) { return c.model_name == "Kairon KDK"; }},
        {"boolean item given a number", R"({"docking": {"dock_supported": 0}})", "docking.dock_supported", false,
         [](const RobotConfig& c) { return c.dock_supported; }},
        {"core pose with defaults", R"({"base": {"kairon_core_pose": {"yaw": 1.5}}})", "base.kairon_core_pose", true,
         [](const RobotConfig& c) { return c.core_yaw == 1.5f && c.core_head_up; }},
        {"core pose not an object", R"({"base": {"kairon_core_pose": 3}})", "base.kairon_core_pose", false,
         [](const RobotConfig&) { return true; }},
        {"pose members default to 0", R"({"lidar": {"installation_pose": {"z": 0.2}}})", "lidar.installation_pose",
         true, [](const RobotConfig& c) { return c.lidar_pose.x == 0 && c.lidar_pose.yaw == 0 && c.lidar_pose.z == 0.2; }},
        {"section that is no object", R"({"docking": 5})", "docking.dock_length", false,
         [](const RobotConfig& c) { return c.dock_length == 0.28f; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const Read read(row.document);
        const KeyParseResult* result = entry(read.report, row.key);
        // Stops the test here, as the lines below read through the pointer.
        ASSERT_NE(result, nullptr);
        // A section that is no object hides its items: not found.
        const bool found = std::string(row.label) != "section that is no object";
        EXPECT_EQ(result->found, found);
        EXPECT_EQ(result->ok, row.ok);
        // Only an item that is present but unusable counts as a problem. With "docking" given as 5
        // its items are merely not found, so the flag stays false.
        EXPECT_EQ(read.report.hasProblems, found && !row.ok);
        // An item becomes selected exactly when it was read successfully.
        EXPECT_EQ(read.selected.count(row.key) == 1, row.ok);
        EXPECT_TRUE(row.holds(read.config));
    }
}

TEST(RobotConfigRead, hexadecimal_model_id_is_accepted_after_one_warning)
{
    // Must come before the Read, whose constructor does the parsing and so the logging.
    DefaultLogCapture capture;
    const Read read(R"({"base": {"model_id": "0x1000"}})");
    EXPECT_EQ(read.config.model_id, 4096);
    // The text is first tried as a number with a unit, which logs this warning, and is then
    // accepted as hexadecimal. The wording, spelling included, is compared exactly.
    EXPECT_THAT(configMessages(capture),
                ElementsAre("Failed to parse numberic value: string cannot be parsed with uom subsystem"));
}

TEST(RobotConfigRead, lidar_aperture_forms)
{
    struct Row {
        const char* label;
        const char* lidar;
        bool found;
        bool ok;
        // Empty for the rows that end without an aperture, whether absent or refused.
        std::vector<std::pair<double, double>> ranges;  // start, size
    };
    const double degree360 = 360 * 0.0174532925;
    // A single number is a size centred on the direction: size 2 with direction 0.5 starts at 0.5
    // - 2 / 2 = -0.5, and without a direction 3.14 starts at -1.57. In an array an entry without a
    // start is centred on 0, so size 2 starts at -1, and an entry without a size gets the full
    // circle. An object in place of the number or array is refused, and a bad direction spoils an
    // otherwise good aperture.
    const Row rows[] = {
        {"empty lidar object", "{}", false, false, {}},
        {"one number", R"({"aperture": 3.14})", true, true, {{-1.57, 3.14}}},
        {"one number with a direction", R"({"aperture": 2, "aperture_direction": 0.5})", true, true, {{-0.5, 2}}},
        {"unit string", R"({"aperture": "360 deg"})", true, true, {{-degree360 / 2, degree360}}},
        {"array with one empty object", R"({"aperture": [{}]})", true, true, {{-pi, 2 * pi}}},
        {"array of ranges", R"({"aperture": [{"start": 0.1, "size": 1}, {"size": 2}]})", true, true,
         {{0.1, 1}, {-1, 2}}},
        {"empty object", R"({"aperture": {}})", true, false, {}},
        {"bad direction", R"({"aperture": 1, "aperture_direction": true})", true, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const Read read(std::string(R"({"lidar": )") + row.lidar + "}");
        const KeyParseResult* result = entry(read.report, "lidar.aperture");
        ASSERT_NE(result, nullptr);
        // The extra entry is there in every row, also for the empty lidar object, where it is
        // present but not found.
        EXPECT_EQ(read.report.results.size(), 39u);
        EXPECT_EQ(result->found, row.found);
        EXPECT_EQ(result->ok, row.ok);
        // Stops before the loop, which indexes both lists by the expected size.
        ASSERT_EQ(read.config.lidar_apertures.size(), row.ranges.size());
        for (size_t i = 0; i < row.ranges.size(); ++i) {
            // Texts with units are read in single precision.
            EXPECT_NEAR(read.config.lidar_apertures[i].start, row.ranges[i].first, 1e-6);
            EXPECT_NEAR(read.config.lidar_apertures[i].size, row.ranges[i].second, 1e-6);
        }
    }
}

TEST(RobotConfigRead, a_sensor_without_id_stops_the_list_and_keeps_the_earlier_sensors)
{
    DefaultLogCapture capture;
    // The third sensor lacks its id and the fourth is valid. The fourth must not appear in the
    // record, because reading ends at the first faulty sensor instead of skipping it.
    const Read read(R"({"base": {"sensors": [
        {"id": 1, "type": "bumper"},
        {"id": 2, "type": "sonar", "max_distance": 1.5},
        {"type": "cliff"},
        {"id": 4, "type": "cliff"}]}})");
    const KeyParseResult* result = entry(read.report, "base.sensors");
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->found);
    // The item as a whole fails although two sensors were kept, so a list in the record does not
    // mean that the item was read successfully.
    EXPECT_FALSE(result->ok);
    EXPECT_TRUE(read.report.hasProblems);
    ASSERT_EQ(read.config.sensors.size(), 2u);
    EXPECT_EQ(read.config.sensors[1].id, 2);
    EXPECT_EQ(read.config.sensors[1].type, 2);
    EXPECT_EQ(read.config.sensors[1].max_distance, 1.5f);
    // One missing id logs three lines in this order, from the failed number up to the name of the
    // field.
    EXPECT_THAT(configMessages(capture),
                ElementsAre("Failed to parse numberic value: config node is not a number", "Child `id' not found",
                            "Field: id"));
}

TEST(RobotConfigRead, sensor_members_and_their_defaults)
{
    struct Row {
        const char* label;
        const char* sensor;
        bool ok;
        std::function<bool(const vemo::kairon::pilot_deck::SensorConfig&)> holds;
    };
    // The filter config is filled in for a depth camera on "messaging" whose config is empty. A
    // sonar on the same driver keeps a null config, and a config with content is left alone. A
    // detail object without a beam angle falls back to the default, but a detail that is no object
    // fails the sensor.
    const Row rows[] = {
        {"defaults", R"({"id": 3, "type": "wall_sensor"})", true,
         [](const auto& s) {
             return s.type == 4 && s.driver == "control_bus" && s.beam_angle == 0.2617994f && s.config.isNull() &&
                    s.enable_use_morphology_filter && !s.enable_use_filter && s.installation_pose.x == 0;
         }},
        {"unknown type word", R"({"id": 3, "type": "laser"})", false, [](const auto&) { return true; }},
        {"beam angle", R"({"id": 3, "type": "sonar", "sensor_detail_config": {"beam_angle": 0.5}})", true,
         [](const auto& s) { return s.beam_angle == 0.5f; }},
        {"detail without beam angle", R"({"id": 3, "type": "sonar", "sensor_detail_config": {}})", true,
         [](const auto& s) { return s.beam_angle == 0.2617994f; }},
        {"detail not an object", R"({"id": 3, "type": "sonar", "sensor_detail_config": 1})", false,
         [](const auto&) { return true; }},
        {"depth camera on messaging gets the filter config",
         R"({"id": 3, "type": "depth_camera", "driver": "messaging", "config": {}})", true,
         [](const auto& s) {
             // Compares the whole value, so an extra or missing member in the filled-in config
             // fails as well.
             return s.config == parseJson(R"({"isolated_point_filter": {"enable": true, "filter_radius_limit": 5,
                                                   "max_check_offset": 2, "max_offset": 0.05}})");
         }},
        {"a sonar on messaging does not", R"({"id": 3, "type": "sonar", "driver": "messaging"})", true,
         [](const auto& s) { return s.config.isNull(); }},
        {"a given config is kept", R"({"id": 3, "type": "depth_camera", "driver": "messaging", "config": {"a": 1}})",
         true, [](const auto& s) { return s.config == parseJson(R"({"a": 1})"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Each row's sensor is the only one in the list, so the outcome of the item is the outcome
        // of that sensor.
        const Read read(std::string(R"({"base": {"sensors": [)") + row.sensor + "]}}");
        const KeyParseResult* result = entry(read.report, "base.sensors");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->ok, row.ok);
        // For a refused sensor only the outcome is checked; the predicates of those rows are not
        // called.
        if (row.ok) {
            ASSERT_EQ(read.config.sensors.size(), 1u);
            EXPECT_TRUE(row.holds(read.config.sensors[0]));
        }
    }
}

TEST(RobotConfigRead, documents_that_are_no_object_give_no_entries_found)
{
    // An array, a number, null and a string at the root each act like an empty object: the same 38
    // entries, none of them a problem and nothing selected.
    for (const char* text : {"[]", "5", "null", R"("text")"}) {
        SCOPED_TRACE(text);
        const Read read(text);
        EXPECT_FALSE(read.report.hasProblems);
        EXPECT_EQ(read.report.results.size(), 38u);
        EXPECT_THAT(read.selected, IsEmpty());
    }
}

} // namespace
