/*
 * Checks what the data model reads out of JSON configuration documents: robot size, footprint,
 * collision shapes and feature support. Each test puts parsed documents or sensor data straight
 * into the model's data and then calls the getter. Much of the weight lies on missing or malformed
 * input, which has to end in a fallback or an empty result.
 */
#include "controller/data_model/nrvn_robot_client_data_model.h"

#include "support/default_log_capture.h"
#include "system/util/json_text.h"

#include <gtest/gtest.h>

#include <clocale>

namespace vemo::kairon::pilot_deck {
namespace {

using Extents = IRobotData::Extents;

// A parse error marks the test as failed but does not stop it. The text "null" parses to a null
// value, which the tables use for a missing configuration.
Json::Value json(const std::string& text)
{
    Json::Value value;
    EXPECT_TRUE(system::util::parseJsonText(text, value)) << text;
    return value;
}

const std::string configSource = "vemo.system.config";

// configured is the expected return value of getRobotSize(): true when a document supplied the
// size, false when it had to be estimated.
struct SizeCase {
    const char* label;
    const char* robotConfig;
    const char* binaryConfig;
    float size;
    bool configured;
    const char* warning;  // logged first, or empty
};

TEST(NrvnRobotClientDataModelConfigTest, robot_size_comes_from_the_first_readable_configuration)
{
    // The robot's document is asked first, then the binary's, then the estimate, which is 0.36
    // without sensors. A size that is present but unreadable logs a warning, whereas a document or
    // base of the wrong shape is passed over silently. Text carries its unit, so "450mm" becomes
    // 0.45.
    const SizeCase cases[] = {
        {"plain number", R"({"base":{"robot_size":0.5}})", "null", 0.5f, true, ""},
        {"integer", R"({"base":{"robot_size":1}})", "null", 1.0f, true, ""},
        {"text with unit", R"({"base":{"robot_size":"450mm"}})", "null", 0.45f, true, ""},
        {"unreadable text falls back", R"({"base":{"robot_size":"wide"}})", R"({"base":{"robot_size":0.6}})", 0.6f,
         true, "Failed to parse numberic value: string cannot be parsed with uom subsystem"},
        {"boolean falls back to the estimate", R"({"base":{"robot_size":true}})", "null", 0.36f, false,
         "Failed to parse numberic value: config node is not a number"},
        {"base not an object", R"({"base":[1]})", R"({"base":{"robot_size":0.7}})", 0.7f, true, ""},
        {"document not an object", R"([{"base":{"robot_size":0.5}}])", R"("x")", 0.36f, false, ""},
        {"no configuration", "null", "null", 0.36f, false, ""},
    };
    for (const SizeCase& c : cases) {
        // Capturing anew for each case keeps one case's warnings from counting in the next.
        pilotdeck::test::DefaultLogCapture logs;
        NrvnRobotClientDataModel model;
        model.data().robotConfig = json(c.robotConfig);
        model.data().binaryConfig = json(c.binaryConfig);
        // No case expects -1, so a getter that leaves the size unset fails the comparison.
        float size = -1;
        EXPECT_EQ(model.getRobotSize(size), c.configured) << c.label;
        EXPECT_FLOAT_EQ(size, c.size) << c.label;
        const auto texts = logs.textsFrom(configSource);
        if (*c.warning) {
            ASSERT_FALSE(texts.empty()) << c.label;
            EXPECT_EQ(texts.front(), c.warning) << c.label;
        } else {
            EXPECT_TRUE(texts.empty()) << c.label;
        }
    }
}

TEST(NrvnRobotClientDataModelConfigTest, unit_sizes_read_the_same_under_a_decimal_comma_locale)
{
    // Copied into a string because a later setlocale() call may overwrite the text it returned.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Systems spell the locale name differently, so both forms are tried. A failed call leaves the
    // locale as it was, so skipping needs no restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale installed";
    NrvnRobotClientDataModel model;
    // Number parsing that follows the locale would expect a comma here and stop at the point,
    // reading 0 instead of 0.35.
    model.data().robotConfig = json(R"({"base":{"robot_size":"0.35m"}})");
    float size = 0;
    const bool configured = model.getRobotSize(size);
    // The locale belongs to the whole process and would otherwise stay in force for later tests.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_TRUE(configured);
    EXPECT_FLOAT_EQ(size, 0.35f);
}

TEST(NrvnRobotClientDataModelConfigTest, estimated_size_is_the_widest_impact_sensor_circle)
{
    NrvnRobotClientDataModel model;
    model.data().impactSensorsInfo.resize(2);
    // The circle's width is twice the sensor's distance from the centre: 0.2 gives 0.4, while the
    // second sensor's 0.15 would give only 0.3.
    model.data().impactSensorsInfo[0].pose.x = 0.2;
    model.data().impactSensorsInfo[1].pose.y = -0.15;
    float size = 0;
    EXPECT_FALSE(model.getRobotSize(size));
    EXPECT_FLOAT_EQ(size, 0.4f);

    // Sensors with default poses give no usable width, so the estimate returns to the same 0.36 as
    // with no sensors.
    for (auto& sensor : model.data().impactSensorsInfo) sensor.pose = core::Pose();
    EXPECT_FALSE(model.getRobotSize(size));
    EXPECT_FLOAT_EQ(size, 0.36f);
}

// boost::none means that the getter returns no value at all, which is not the same as an empty
// list of shapes.
struct ShapeCase {
    const char* label;
    const char* robotConfig;
    boost::optional<Extents> footprint;
    boost::optional<std::vector<Extents>> shapes;
};

// A polygon is measured from its lowest to its highest coordinate: x runs from -0.4 to 0.5, so
// 0.9, and y from -0.3 to 0.3, so 0.6.
const char* const stopOnly = R"({"motion_plan":{"enable_collision_monitor":true,"collision_monitor":{
    "polygon_stop":{"polygon":{"model":{"shape":[[-0.4,-0.3],[0.5,-0.3],[0.5,0.3],[-0.4,0.3]]}}}}}})";
// The footprint is measured differently from the polygons: both its points have y = 0.25, a span
// of 0, yet 0.5 is expected, twice the distance from the centre. The slow-down polygon comes
// before the stop polygon in the result.
const char* const bothPolygons = R"({"motion_plan":{"enable_collision_monitor":true,
    "robot_model":{"collision_model":{"shape":[[0.3,0.25],[-0.3,0.25]]}},
    "collision_monitor":{"polygon_slow_down":{"polygon":{"model":{"shape":[[-1,-1],[1,1]]}}},
                         "polygon_stop":{"polygon":{"model":{"shape":[[0,0],[0.2,0.1]]}}}}}})";
// The polygon itself is readable, so only the switch can be the reason for the empty result.
const char* const disabled = R"({"motion_plan":{"enable_collision_monitor":false,"collision_monitor":{
    "polygon_stop":{"polygon":{"model":{"shape":[[0,0],[1,1]]}}}}}})";
// A missing switch counts as off, and so does the string "true" in the table below.
const char* const missingSwitch = R"({"motion_plan":{"collision_monitor":{
    "polygon_stop":{"polygon":{"model":{"shape":[[0,0],[1,1]]}}}}}})";
// One polygon has no points and the other a text coordinate. With both skipped the result is none,
// not an empty list.
const char* const emptyAndBroken = R"({"motion_plan":{"enable_collision_monitor":true,"collision_monitor":{
    "polygon_slow_down":{"polygon":{"model":{"shape":[]}}},
    "polygon_stop":{"polygon":{"model":{"shape":[[0,"x"],[1,1]]}}}}}})";
// Each document breaks at a different place, from a wrong coordinate type up to motion_plan itself
// being a number. None has a monitor section, so the collision shapes must be absent as well.
const char* const malformedFootprints[] = {
    R"({"motion_plan":{"robot_model":{"collision_model":{"shape":{"a":1}}}}})",
    R"({"motion_plan":{"robot_model":{"collision_model":{"shape":[]}}}})",
    R"({"motion_plan":{"robot_model":{"collision_model":{"shape":["ab"]}}}})",
    R"({"motion_plan":{"robot_model":{"collision_model":{"shape":[[true,1]]}}}})",
    R"({"motion_plan":{"robot_model":{"collision_model":"round"}}})",
    R"({"motion_plan":7})",
};

TEST(NrvnRobotClientDataModelConfigTest, footprint_and_collision_shapes_follow_the_table_of_documents)
{
    const ShapeCase cases[] = {
        {"stop polygon only", stopOnly, boost::none, std::vector<Extents>{{0.9f, 0.6f}}},
        {"both polygons and a footprint", bothPolygons, Extents(0.6f, 0.5f),
         std::vector<Extents>{{2.0f, 2.0f}, {0.2f, 0.1f}}},
        {"monitor disabled", disabled, boost::none, boost::none},
        {"monitor switch missing", missingSwitch, boost::none, boost::none},
        {"empty and malformed polygons are skipped", emptyAndBroken, boost::none, boost::none},
        {"no configuration", "null", boost::none, boost::none},
        {"monitor switch a string", R"({"motion_plan":{"enable_collision_monitor":"true","collision_monitor":{}}})",
         boost::none, boost::none},
    };
    for (const ShapeCase& c : cases) {
        NrvnRobotClientDataModel model;
        model.data().robotConfig = json(c.robotConfig);
        const auto footprint = model.getRobotFootprint();
        // Stops the test on a mismatch, so the expected value is known to exist when it is
        // dereferenced below.
        ASSERT_EQ(footprint.has_value(), c.footprint.has_value()) << c.label;
        if (footprint) {
            EXPECT_FLOAT_EQ(footprint->first, c.footprint->first) << c.label;
            EXPECT_FLOAT_EQ(footprint->second, c.footprint->second) << c.label;
        }
        const auto shapes = model.getCollisionMonitorShapes();
        ASSERT_EQ(shapes.has_value(), c.shapes.has_value()) << c.label;
        if (!shapes) continue;
        // The loop indexes both lists by the same i, so their sizes must match first.
        ASSERT_EQ(shapes->size(), c.shapes->size()) << c.label;
        for (size_t i = 0; i < shapes->size(); ++i) {
            EXPECT_FLOAT_EQ((*shapes)[i].first, (*c.shapes)[i].first) << c.label;
            EXPECT_FLOAT_EQ((*shapes)[i].second, (*c.shapes)[i].second) << c.label;
        }
    }
    for (const char* document : malformedFootprints) {
        NrvnRobotClientDataModel model;
        model.data().robotConfig = json(document);
        EXPECT_FALSE(model.getRobotFootprint()) << document;
        EXPECT_FALSE(model.getCollisionMonitorShapes()) << document;
    }
}

TEST(NrvnRobotClientDataModelConfigTest, feature_support_follows_the_dotted_path)
{
    NrvnRobotClientDataModel model;
    // The path names the node whose "supported" member must be the boolean true. So "a.c" fails
    // because 1 is a number, "a" because it has no such member itself, and "a.b.supported" because
    // it leads one step too far, onto the boolean. An array, as under "e", is not searched.
    model.data().robotFeaturesInfo = json(R"({"a":{"b":{"supported":true},"c":{"supported":1}},
                                              "d":{"supported":true},"e":[{"supported":true}]})");
    EXPECT_TRUE(model.isFeatureSupported("a.b"));
    EXPECT_TRUE(model.isFeatureSupported("d"));
    EXPECT_FALSE(model.isFeatureSupported("a"));
    EXPECT_FALSE(model.isFeatureSupported("a.c"));
    EXPECT_FALSE(model.isFeatureSupported("a.b.supported"));
    EXPECT_FALSE(model.isFeatureSupported("a.x"));
    EXPECT_FALSE(model.isFeatureSupported("e"));
    EXPECT_FALSE(model.isFeatureSupported(""));
    // A document that is not an object has no members to walk through and must give a plain false.
    model.data().robotFeaturesInfo = Json::Value("text");
    EXPECT_FALSE(model.isFeatureSupported("a.b"));
}

} // namespace
} // namespace vemo::kairon::pilot_deck
