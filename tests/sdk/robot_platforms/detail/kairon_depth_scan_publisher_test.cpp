/*
 * Feeds depth frames, obstacle maps and plain sensor data to KaironSystemResourceImpl and checks
 * the commands it sends in return. Replies are scripted per command word on a client that records
 * its calls, and a hand-set clock drives the throttle, so no test waits for real time. The first
 * frame makes the feature read the robot's configuration, which is kept once it has loaded, so a
 * test has to script its configuration before sending a frame. The closing test sends a scan
 * through a real connection to a fake robot to check the bytes that arrive.
 */
#include "robot_platforms/detail/kairon_system_resource_impl.h"
#include "robot_platforms/facades/system_resource.h"
#include "robot_platforms/sdk_exceptions.h"

#include "system/codec/byte_blob.h"
#include "features/location_provider/bitmap_map.h"
#include "sdk/robot_platforms/detail/system_resource_fixtures.h"
#include "support/connected_client.h"
#include "support/fake_robot.h"
#include "support/json_text.h"
#include "support/scripted_client.h"
#include "support/source_log_capture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using message::depth_camera::DepthCameraFrame;
using message::depth_camera::DepthCameraSetting;
using pilotdeck::test::compactJson;
using pilotdeck::test::FakeRobot;
using pilotdeck::test::frameOf;
using pilotdeck::test::ManualTime;
using pilotdeck::test::quietSettings;
using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;
namespace dc = message::depth_camera;

// One row of three columns looking at +45, 0 and -45 degrees.
DepthCameraFrame rowFrame(const std::vector<float>& depths = {2.0f, 3.0f, 0.1f})
{
    return frameOf({depths});
}

// The "lidar" member is needed although no test reads its pose: a configuration without it counts
// as unusable and frames are dropped. Sensor 4 is there to show that other sensor types are
// neither published nor changed.
const char* const oneCamera = R"({"lidar": {"installation_pose": {"x": 0.1}}, "base": {"sensors": [
    {"id": 3, "type": "depth_camera", "installation_pose": {"z": 0.5}}, {"id": 4, "type": "bumper"}]}})";

// GoogleTest builds a new fixture for every test, so the throttle, the loaded configuration and
// the recorded calls start fresh.
struct PublisherFixture : ::testing::Test {
    boost::shared_ptr<ScriptedClient> client = boost::make_shared<ScriptedClient>();
    boost::shared_ptr<ManualTime> time = boost::make_shared<ManualTime>();
    boost::shared_ptr<KaironSystemResourceImpl> feature;

    PublisherFixture()
    {
        // The feature takes its time from the shared ManualTime, so setting time->ms moves its
        // throttle.
        feature = boost::make_shared<KaironSystemResourceImpl>(client, quietSettings(time));
        client->on("publishsensordata", ScriptedClient::reply(true));
        client->on("updaterobotconfig", ScriptedClient::reply(true));
        configure(oneCamera);
    }
    // Replaces the scripted reply but does not touch a configuration the feature has already
    // loaded, so call it before the first frame, or after frames whose load failed.
    void configure(const std::string& config) { client->on("getrobotconfig", ScriptedClient::reply(config)); }
    std::vector<ScriptedClient::Call> calls(const char* word) const
    {
        std::vector<ScriptedClient::Call> found;
        for (const auto& call : client->calls()) {
            if (call.word == word)
                found.push_back(call);
        }
        return found;
    }
    // True when the frame at `ms` was published.
    bool frameAt(int64_t ms, const DepthCameraFrame& frame = rowFrame(), int32_t sensor = 3,
                 boost::optional<DepthCameraSettings> settings = boost::none)
    {
        // Detects a publish by counting recorded calls before and after, which works because the
        // scripted client has recorded the call by the time publishDepthCameraScan returns.
        time->ms = ms;
        const std::size_t before = calls("publishsensordata").size();
        feature->publishDepthCameraScan(sensor, frame, std::move(settings));
        return calls("publishsensordata").size() > before;
    }
    // The first frame of a camera only arms its throttle.
    ScriptedClient::Call published(const DepthCameraFrame& frame = rowFrame(), int32_t sensor = 3)
    {
        // The 100 ms between the two frames is over the 66 ms limit and under the second after
        // which the throttle would merely arm again. The clock stays at 1100, so a test that goes
        // on from here needs a later time, such as 1200.
        frameAt(1000, frame, sensor);
        EXPECT_TRUE(frameAt(1100, frame, sensor));
        return calls("publishsensordata").back();
    }
};

TEST_F(PublisherFixture, each_camera_is_published_at_most_once_per_66_ms)
{
    // The steps build on each other and must stay in order. Had the frame at 1050 moved the armed
    // time, the one at 1100 would come just 50 ms later and be dropped; 1166 is measured from the
    // publish at 1100, and 2200 lies 1034 ms after the one at 1166.
    struct Step {
        int64_t ms;
        bool published;
    } const steps[] = {
        {1000, false},  // the first frame arms the throttle
        {1050, false},  // too soon, and the armed time stays
        {1100, true},
        {1150, false},
        {1166, true},   // 66 ms exactly
        {2200, false},  // after more than a second only re-armed
        {2265, false},
        {2266, true},
    };
    for (const Step& step : steps)
        EXPECT_EQ(frameAt(step.ms), step.published) << step.ms;
    EXPECT_FALSE(frameAt(2300, rowFrame(), 4));  // a sensor that is no depth camera
    EXPECT_EQ(calls("getrobotconfig").size(), 1u);  // read once
}

TEST_F(PublisherFixture, one_camera_sends_its_pairs_on_its_own_topic)
{
    const ScriptedClient::Call call = published();
    EXPECT_EQ(call.args["topic"].asString(), "sensors/3/flatten_depth_camera_scan");
    EXPECT_EQ(call.args["datatype"].asString(), "vemo.message.deptch_camera.FlattenDepthCameraScan");
    const auto pairs = dc::pointsFromPackedJson(call.args["data"]);
    ASSERT_EQ(pairs.size(), 2u);  // the column that saw nothing is thinned away
    // Depth is measured along the camera's axis, so the range to a point 45 degrees aside is 2 /
    // cos(45°) = 2.828. The middle column looks straight ahead, where range and depth are equal
    // and can be compared exactly.
    EXPECT_NEAR(pairs[0].dist, 2.0 * std::sqrt(2.0), 1e-6);
    EXPECT_EQ(pairs[1].dist, 3.0f);
    EXPECT_EQ(pairs[1].angle, 0.0f);
}

TEST_F(PublisherFixture, the_landmark_method_sends_points_and_two_cameras_share_one_topic_in_the_robot_frame)
{
    // Two things vary here: the landmark flag selects the V2 datatype, and the second depth camera
    // selects the shared topic. On that topic bearings are relative to the robot, so the middle
    // column's 0 becomes the yaw of 1.5707963.
    configure(R"({"lidar": {}, "landmark": {"enable_use_new_depth_camera_landmark_generation_method": true},
        "base": {"sensors": [
            {"id": 3, "type": "depth_camera", "installation_pose": {"z": 0.5, "yaw": 1.5707963}},
            {"id": 5, "type": "depth_camera", "installation_pose": {"z": 0.5}}]}})");
    const ScriptedClient::Call call = published(rowFrame({2.0f, 3.0f, 0.0f}));
    EXPECT_EQ(call.args["topic"].asString(), "sensors/flatten_depth_camera_scan");
    EXPECT_EQ(call.args["datatype"].asString(), "vemo.message.deptch_camera.FlattenDepthCameraScanV2");
    const auto points = dc::pointsV2FromPackedJson(call.args["data"]);
    ASSERT_EQ(points.size(), 3u);  // the empty column is kept as the end of a gap
    EXPECT_EQ(points[1].dist, 3.0f);
    EXPECT_NEAR(points[1].angle, M_PI / 2, 1e-6);  // turned by the camera's yaw
    EXPECT_EQ(points[1].height, 0.5f);
    EXPECT_EQ(points[2].dist, 0.0f);
}

TEST_F(PublisherFixture, settings_given_first_are_written_to_the_robot_once_and_used)
{
    DepthCameraSetting setting;
    setting.installationPose.z = 0.25;
    setting.minFilterHeight = 0.05f;
    const DepthCameraSettings given{{3, setting}, {7, DepthCameraSetting{}}};
    // This frame just arms camera 7's throttle, yet the settings are already merged into the
    // robot's configuration and sent.
    EXPECT_FALSE(frameAt(1000, rowFrame(), 7, given));
    const auto updates = calls("updaterobotconfig");
    ASSERT_EQ(updates.size(), 1u);
    const Json::Value& sensors = updates[0].args["custom_config"]["base"]["sensors"];
    ASSERT_EQ(sensors.size(), 3u);  // camera 3 updated in place, camera 7 appended
    EXPECT_EQ(sensors[0]["installation_pose"]["z"].asDouble(), 0.25);
    EXPECT_FLOAT_EQ(sensors[0]["min_filter_height"].asFloat(), 0.05f);
    EXPECT_EQ(sensors[1]["type"].asString(), "bumper");
    EXPECT_EQ(compactJson(sensors[2]), compactJson(R"({"id":7,"type":"depth_camera","enable_use_filter":false,
        "enable_use_morphology_filter":true,"inversion":false,"max_filter_height":-1.0,"min_filter_height":-1.0,
        "installation_pose":{"x":0.0,"y":0.0,"z":0.0,"yaw":0.0,"pitch":0.0,"roll":0.0}})"));

    // Passing the same settings again sends no second update. The shared topic proves they are in
    // force, since the scripted configuration still lists a single depth camera.
    EXPECT_TRUE(frameAt(1100, rowFrame(), 7, given));
    EXPECT_EQ(calls("publishsensordata").back().args["topic"].asString(), "sensors/flatten_depth_camera_scan");
    EXPECT_EQ(calls("updaterobotconfig").size(), 1u);
    EXPECT_EQ(calls("getrobotconfig").size(), 1u);
}

TEST_F(PublisherFixture, an_unusable_configuration_or_a_refused_update_drops_frames_and_is_tried_again)
{
    // In order: text that does not parse, no "lidar", no "sensors", "sensors" as an object, a pose
    // that is a number, and an array at the top level.
    const char* const unusable[] = {
        "not json",
        R"({"base": {"sensors": []}})",
        R"({"lidar": {}, "base": {}})",
        R"({"lidar": {}, "base": {"sensors": {}}})",
        R"({"lidar": {"installation_pose": 5}, "base": {"sensors": []}})",
        R"([1])",
    };
    int64_t ms = 1000;
    for (const char* config : unusable) {
        configure(config);
        EXPECT_FALSE(frameAt(ms += 100)) << config;
    }
    // The dropped frames alone would prove little, as a first good frame is dropped too. Six reads
    // for six frames show that a failed load is not kept.
    EXPECT_EQ(calls("getrobotconfig").size(), 6u);

    configure(oneCamera);
    // A false reply is a refusal, not an error. The frame with settings makes the seventh read and
    // is dropped; the next one, without settings, makes the eighth and needs no update, and the
    // last one reuses what was loaded.
    client->on("updaterobotconfig", ScriptedClient::reply(false));
    EXPECT_FALSE(frameAt(ms += 100, rowFrame(), 3, DepthCameraSettings{{3, DepthCameraSetting{}}}));
    EXPECT_FALSE(frameAt(ms += 100));  // loads now, and arms the throttle
    EXPECT_TRUE(frameAt(ms += 100));
    EXPECT_EQ(calls("getrobotconfig").size(), 8u);
}

TEST_F(PublisherFixture, the_filter_band_defaults_from_the_installation_height)
{
    // Rows look 45 degrees up, level and 45 degrees down from 0.5 m; the band
    // is 0.1 to 1.15 m: 1.1 m is in, 1.2 m and 0.05 m are out.
    configure(R"({"lidar": {}, "base": {"sensors": [{"id": 3, "type": "depth_camera", "enable_use_filter": true,
        "enable_use_morphology_filter": false, "installation_pose": {"z": 0.5}}]}})");
    // Rows run from top to bottom. At 45 degrees the height changes by the depth itself: 0.5 + 0.6
    // = 1.1 stays, while 0.5 + 0.7 = 1.2 and 0.5 - 0.45 = 0.05 go. With two columns the left one
    // lies half a column off centre, 0.3 m aside at 0.6 m depth, hence the hypot below.
    const DepthCameraFrame frame = frameOf({{0.6f, 0.7f}, {0.0f, 0.0f}, {0.0f, 0.45f}});
    const auto pairs = dc::pointsFromPackedJson(published(frame).args["data"]);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_NEAR(pairs[0].dist, std::hypot(0.6, 0.3), 1e-6);
}

TEST_F(PublisherFixture, a_camera_at_floor_level_without_a_maximum_height_keeps_its_points_and_is_logged_once)
{
    // The capture must exist before the first frame, or the message could be missed. Three frames
    // follow, at 1000, 1100 and 1200, and one message is expected for them all.
    pilotdeck::test::SourceLogCapture log("vemo.robot_platforms.detail.KaironSystemResourceImpl");
    configure(R"({"lidar": {}, "base": {"sensors": [{"id": 3, "type": "depth_camera", "enable_use_filter": true,
        "enable_use_morphology_filter": false, "installation_pose": {"z": 0}}]}})");
    const DepthCameraFrame frame = frameOf({{0.6f, 0.7f}, {0, 0}, {0, 0}});  // the top row looks 45 degrees up
    EXPECT_EQ(dc::pointsFromPackedJson(published(frame).args["data"]).size(), 2u);
    EXPECT_TRUE(frameAt(1200, frame));
    const auto texts = log.texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& text) { return text.find("Depth camera 3") == 0; }),
              1);
}

TEST_F(PublisherFixture, obstacle_maps_go_out_as_bitmap_sensor_data)
{
    features::location_provider::BitmapMap map;
    // The two cell values match the 2 by 1 size. Unlike a depth frame, the map goes out on the
    // first call, with no throttle to arm.
    map.setMapData(core::Vector2f(1.5f, -2.0f), Eigen::Vector2i(2, 1), 0.05f, {0, 255}, 9);
    feature->publishObstacleMap(map);
    const auto call = calls("publishsensordata").back();
    EXPECT_EQ(call.args["topic"].asString(), "sensors/obstacle_map");
    EXPECT_EQ(call.args["datatype"].asString(), "vemo.message.obstacle_map");
    EXPECT_EQ(call.args["data"]["real_x"].asFloat(), 1.5f);
    EXPECT_EQ(call.args["data"]["dimension_x"].asInt(), 2);
    EXPECT_FALSE(call.args["data"].isMember("type"));
}

TEST_F(PublisherFixture, other_sensor_data_goes_out_through_the_facade_as_given)
{
    const features::SystemResource facade(feature);
    const Json::Value data = parseJson(R"({"ranges": [0.5, 1.25], "id": 7})");
    facade.publishSensorData("sensors/ultrasonic", "vemo.message.range_scan", data);
    const auto call = calls("publishsensordata").back();
    EXPECT_EQ(call.args["topic"].asString(), "sensors/ultrasonic");
    EXPECT_EQ(call.args["datatype"].asString(), "vemo.message.range_scan");
    EXPECT_EQ(call.args["data"], data);

    // Replaces the true reply set by the fixture. Error value 3 must reach the facade's caller as
    // ConnectionLostException, so a failed publish is not swallowed.
    client->on("publishsensordata", ScriptedClient::fail(3));
    EXPECT_THROW(facade.publishSensorData("sensors/ultrasonic", "vemo.message.range_scan", data),
                 robot_platforms::ConnectionLostException);
}

// Little-endian float32s back to back, as the robot reads them.
std::vector<uint8_t> littleEndian(const std::vector<float>& values)
{
    std::vector<uint8_t> bytes;
    for (float value : values) {
        uint32_t bits = 0;
        // Copying the bits avoids reading a float through an integer pointer, and shifting out the
        // low byte first gives the same order on any host: 3.0f is 0x40400000 and becomes 00 00 40
        // 40.
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
    return bytes;
}

TEST(KaironDepthScanOverTcp, the_robot_receives_the_packed_pairs_of_a_scan)
{
    FakeRobot robot;
    robot.on("getrobotconfig", FakeRobot::reply(oneCamera));
    robot.on("publishsensordata", FakeRobot::reply(true));
    auto time = boost::make_shared<ManualTime>();
    KaironSystemResourceImpl feature(pilotdeck::test::connectedClient(robot), quietSettings(time));
    const DepthCameraFrame frame = rowFrame({0.5f, 3.0f, 0.0f});
    feature.publishDepthCameraScan(3, frame, boost::none);
    // Has to be at least 66 ms and at most a second after the clock's starting value, which armed
    // the throttle in the call above.
    time->ms = 1070;
    feature.publishDepthCameraScan(3, frame, boost::none);
    // The two requests are the configuration read, caused by the first frame, and the publish of
    // the second. They arrive over a socket, so the test must wait before looking at them.
    ASSERT_TRUE(robot.waitForRequests(2, std::chrono::seconds(5)));
    const Json::Value request = robot.requests().back();
    ASSERT_EQ(request["command"].asString(), "publishsensordata");
    // Bearings are -atan((column - cx) / fx): the middle column's is -0.
    const float diagonalRange = 0.5f / std::cos(std::atan(1.0f));
    // Two pairs of range and bearing are left, 16 bytes, as the zero column is thinned away. The
    // sign of -0.0f matters: it equals 0.0f as a number, but its last byte is 0x80, and bytes are
    // compared here.
    EXPECT_EQ(core::decodeByteBlob(request["args"]["data"]),
              littleEndian({diagonalRange, -std::atan(-1.0f), 3.0f, -0.0f}));
}

} // namespace
} // namespace vemo::robot_platforms::detail
