/*
 * Checks how map filter settings are read from the robot's configuration text and then bounded.
 * Reading overrides the defaults one key at a time and lets out-of-range numbers through; bounding
 * is a separate step that corrects them against the map's diagonal and logs a warning. Text
 * without usable settings gives the defaults, but a setting of the wrong type is an exception.
 */
#include "robot_platforms/detail/operational_map_parameters.h"

#include "robot_platforms/sdk_exceptions.h"
#include "support/default_log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vemo::robot_platforms::detail {
namespace {

// Must equal the source name under which the parameters log, because warnings are counted by it.
const std::string source = "vemo.robot_platforms.detail.OperationalMapParameters";

// Puts the parameters at the nesting the reader expects, so the rows need to give only the
// innermost value.
std::string parametersWith(const std::string& parameters)
{
    return R"({"mapping":{"operational_map_filter_parameters":)" + parameters + "}}";
}

TEST(OperationalMapParameters, the_configuration_replaces_the_defaults_key_by_key)
{
    struct Case {
        const char* name;
        std::string text;
        int32_t window;
        float expand, purge;
    };
    // A wrong shape above the parameters, or text that is no JSON, leaves the defaults 1, 0.8 and
    // -1. Inside them a real window is cut toward zero, 2.7 to 2 and -2.7 to -2. Null is not the
    // same as absent: it reads as 0 and replaces the default.
    const Case cases[] = {
        {"no mapping", R"({"other":{}})", 1, 0.8f, -1.0f},
        {"not JSON", "{mapping", 1, 0.8f, -1.0f},
        {"empty text", "", 1, 0.8f, -1.0f},
        {"root is an array", R"([{"mapping":{}}])", 1, 0.8f, -1.0f},
        {"mapping not an object", R"({"mapping":3})", 1, 0.8f, -1.0f},
        {"parameters not an object", parametersWith(R"([1])"), 1, 0.8f, -1.0f},
        {"window only", parametersWith(R"({"map_filter_window_size":3})"), 3, 0.8f, -1.0f},
        {"all three", parametersWith(R"({"map_filter_window_size":5,"map_filter_expand_radius":0.5,)"
                                 R"("map_filter_force_purge_radius":0.3})"), 5, 0.5f, 0.3f},
        {"integer radius", parametersWith(R"({"map_filter_expand_radius":1})"), 1, 1.0f, -1.0f},
        {"real window truncates", parametersWith(R"({"map_filter_window_size":2.7})"), 2, 0.8f, -1.0f},
        {"negative real window truncates", parametersWith(R"({"map_filter_window_size":-2.7})"), -2, 0.8f, -1.0f},
        {"true window", parametersWith(R"({"map_filter_window_size":true})"), 1, 0.8f, -1.0f},
        {"null window and radius", parametersWith(R"({"map_filter_window_size":null,"map_filter_expand_radius":null})"),
         0, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        const OperationalMapParameters p = OperationalMapParameters::fromRobotConfig(c.text);
        EXPECT_EQ(p.windowSize, c.window) << c.name;
        EXPECT_FLOAT_EQ(p.expandRadius, c.expand) << c.name;
        EXPECT_FLOAT_EQ(p.forcePurgeRadius, c.purge) << c.name;
    }
    // Beyond float the radius reads as infinite; bounding puts it right.
    EXPECT_TRUE(std::isinf(
        OperationalMapParameters::fromRobotConfig(parametersWith(R"({"map_filter_expand_radius":1e39})")).expandRadius));
}

TEST(OperationalMapParameters, a_value_of_the_wrong_type_is_a_parse_error_naming_its_key)
{
    // 1e10 is a number but lies beyond 2147483647, the largest 32-bit signed value, so it is
    // refused like a string or an array.
    const struct {
        const char* parameters;
        const char* key;
    } cases[] = {
        {R"({"map_filter_window_size":"3"})", "map_filter_window_size"},
        {R"({"map_filter_window_size":1e10})", "map_filter_window_size"},
        {R"({"map_filter_window_size":[3]})", "map_filter_window_size"},
        {R"({"map_filter_expand_radius":"0.5"})", "map_filter_expand_radius"},
        {R"({"map_filter_force_purge_radius":{}})", "map_filter_force_purge_radius"},
    };
    for (const auto& c : cases) {
        try {
            OperationalMapParameters::fromRobotConfig(parametersWith(c.parameters));
            // Reached only when nothing was thrown.
            ADD_FAILURE() << c.parameters << " was accepted";
        } catch (const ParseInvalidException& error) {
            EXPECT_NE(std::string(error.what()).find(c.key), std::string::npos) << error.what();
            // The message names the key but must not repeat the configuration text.
            EXPECT_EQ(std::string(error.what()).find(c.parameters), std::string::npos) << error.what();
        }
    }
}

TEST(OperationalMapParameters, bounding_clamps_the_window_and_the_radii_and_warns_of_each_change)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        OperationalMapParameters in;
        OperationalMapParameters out;
        std::size_t warnings;
    };
    // Only a window above 9 is changed, 1000 to 9. An even or negative window keeps its value and
    // is still warned of. A radius that is infinite or not a number falls back to its default,
    // while a finite one beyond the diagonal of 10 becomes 10. Warnings count per value, so two
    // bad radii give 2.
    const Case cases[] = {
        {"defaults", {}, {}, 0},
        {"huge window", {1000, 0.8f, -1.0f}, {9, 0.8f, -1.0f}, 1},
        {"largest window", {9, 0.8f, -1.0f}, {9, 0.8f, -1.0f}, 0},
        {"even window", {2, 0.8f, -1.0f}, {2, 0.8f, -1.0f}, 1},
        {"negative window", {-1, 0.8f, -1.0f}, {-1, 0.8f, -1.0f}, 1},
        {"infinite radii", {1, inf, -inf}, {1, 0.8f, -1.0f}, 2},
        {"NaN radius", {1, std::nanf(""), 0.3f}, {1, 0.8f, 0.3f}, 1},
        {"radii past the diagonal", {1, 500.0f, 20.0f}, {1, 10.0f, 10.0f}, 2},
    };
    for (const Case& c : cases) {
        // A new capture for each row, set up before the call, so only that row's warnings are
        // counted.
        pilotdeck::test::DefaultLogCapture capture;
        const OperationalMapParameters p = c.in.bounded(10.0f);
        EXPECT_EQ(p.windowSize, c.out.windowSize) << c.name;
        EXPECT_FLOAT_EQ(p.expandRadius, c.out.expandRadius) << c.name;
        EXPECT_FLOAT_EQ(p.forcePurgeRadius, c.out.forcePurgeRadius) << c.name;
        EXPECT_EQ(capture.textsFrom(source).size(), c.warnings) << c.name;
    }
    // A map without a usable grid has no diagonal: nothing is capped.
    const OperationalMapParameters wide{1, 500.0f, -1.0f};
    EXPECT_FLOAT_EQ(wide.bounded(std::nanf("")).expandRadius, 500.0f);
}

} // namespace
} // namespace vemo::robot_platforms::detail
