/*
 * Checks how depth camera settings, the lidar pose and the landmark switch are read from a JSON
 * configuration. The number reader comes first because heights and poses may be given as numbers
 * or as text with a unit. The larger test then passes one mixed configuration to the three readers
 * and shows which entries are kept, which are skipped and which fields fall back to defaults.
 */
#include "robot_platforms/detail/depth_camera_config.h"

#include "support/json_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::parseJson;

TEST(DepthCameraConfig, numbers_read_from_every_scalar_form)
{
    // Text may carry a unit: "25cm" reads as 0.25, in metres.
    struct Case {
        const char* json;
        bool read;
        float value;
    } const cases[] = {
        {"null", true, 0.0f},  {"3", true, 3.0f},       {"-2.5", true, -2.5f}, {"true", true, 1.0f},
        {R"("0.5")", true, 0.5f}, {R"("25cm")", true, 0.25f}, {R"("tall")", false, 7.0f},
    };
    for (const Case& c : cases) {
        // The 7 marks an untouched output: "tall" is refused and leaves it there, while null
        // counts as read and gives 0.
        float value = 7.0f;
        EXPECT_EQ(readJsonNumberAsFloat(parseJson(c.json), value), c.read) << c.json;
        EXPECT_FLOAT_EQ(value, c.value) << c.json;
    }
    float value = 0;
    try {
        // An array throws instead of returning false, so callers have to rule it out or catch the
        // error.
        readJsonNumberAsFloat(parseJson("[1]"), value);
        ADD_FAILURE() << "an array read as a number";
    } catch (const Json::LogicError& e) {
        EXPECT_STREQ(e.what(), "Value is not convertible to double.");
    }
}

TEST(DepthCameraConfig, cameras_read_with_defaults_and_the_first_of_an_id_wins)
{
    // Only ids 2 and 7 give settings: the second 2 repeats an id, "4" is text, 5 has another type
    // and 6 has none.
    const Json::Value config = parseJson(R"({"lidar": {"installation_pose": {"x": "10cm", "yaw": 1, "roll": "?"}},
        "landmark": {"enable_use_new_depth_camera_landmark_generation_method": 1},
        "base": {"sensors": [
            {"id": 2, "type": "depth_camera", "inversion": true, "min_filter_height": "low",
             "max_filter_height": 0.9, "installation_pose": [1]},
            {"id": 2, "type": "depth_camera", "inversion": false},
            {"id": "4", "type": "depth_camera"},
            {"id": 5, "type": "sonar"},
            {"id": 6},
            {"id": 7, "type": "depth_camera", "enable_use_filter": true, "enable_use_morphology_filter": false,
             "installation_pose": {"z": 0.4, "pitch": 0.2}}]}})");
    const auto lidar = depthCameraConfigLidarPose(config);
    ASSERT_TRUE(lidar);
    EXPECT_FLOAT_EQ(static_cast<float>(lidar->x), 0.1f);
    EXPECT_EQ(lidar->yaw, 1.0);
    EXPECT_EQ(lidar->roll, 0.0);
    EXPECT_TRUE(usesNewLandmarkMethod(config));

    const DepthCameraSettings settings = readDepthCameraSettings(config);
    ASSERT_EQ(settings.size(), 2u);
    const auto& first = settings.at(2);
    EXPECT_TRUE(first.inversion);
    EXPECT_FALSE(first.enableUseFilter);
    EXPECT_TRUE(first.enableUseMorphologyFilter);
    // The text "low" is no number, so the height keeps its default of -1; the pose given as an
    // array likewise leaves z at 0.
    EXPECT_EQ(first.minFilterHeight, -1.0f);
    EXPECT_FLOAT_EQ(first.maxFilterHeight, 0.9f);
    EXPECT_EQ(first.installationPose.z, 0.0);
    const auto& tilted = settings.at(7);
    EXPECT_TRUE(tilted.enableUseFilter);
    EXPECT_FALSE(tilted.enableUseMorphologyFilter);
    EXPECT_FLOAT_EQ(static_cast<float>(tilted.installationPose.pitch), 0.2f);

    EXPECT_FALSE(usesNewLandmarkMethod(parseJson(R"({"landmark": true})")));
    // An array under lidar gives no pose, but an empty object does.
    EXPECT_FALSE(depthCameraConfigLidarPose(parseJson(R"({"lidar": [], "base": {"sensors": []}})")));
    EXPECT_TRUE(depthCameraConfigLidarPose(parseJson(R"({"lidar": {}, "base": {"sensors": []}})")));
}

} // namespace
} // namespace vemo::robot_platforms::detail
