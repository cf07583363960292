/*
 * Runs the agent platform against a fake REST robot on a real port and checks both sides: the
 * routes and bodies that arrive at the robot, and the values or SDK exceptions that come back. The
 * fixture answers unscripted routes with status 500, so a call can be recognised by its route
 * without a proper reply for it. Creating a platform sends nothing, hence connection trouble
 * appears only with the first request. Calls that might hang run in an async task whose result is
 * awaited within a deadline.
 */
#include "robot_platforms/kairon_agent_platform.h"

#include "robot_platforms/detail/kairon_agent_system_resource_impl.h"
#include "robot_platforms/detail/kairon_artifact_provider_impl.h"
#include "robot_platforms/detail/kairon_core_platform_impl.h"
#include "robot_platforms/detail/kairon_https_client.h"
#include "robot_platforms/detail/kairon_impact_sensor_impl.h"
#include "robot_platforms/detail/kairon_location_provider_impl.h"
#include "robot_platforms/detail/kairon_motion_planner_impl.h"
#include "robot_platforms/detail/kairon_statistics_provider_impl.h"
#include "robot_platforms/objects/grid_map_layer.h"
#include "robot_platforms/objects/layer_type_words.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/fake_rest_robot.h"
#include "support/future_within.h"
#include "support/source_log_capture.h"
#include "support/test_certificate.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace vemo::robot_platforms {
namespace {

using pilotdeck::test::FakeRestRobot;
using pilotdeck::test::getWithin;

// Ends in a slash, so the routes appended to it start without one. The name does not hide the
// namespace in core::Pose(), because lookup before :: passes over variables.
const std::string core = "/api/core/";

// "returned", or the name of the SDK exception thrown.
std::string outcomeOf(const std::function<void()>& call)
{
    // Catches the common base of the SDK exceptions, so a test compares one string instead of
    // naming types. Anything else thrown passes through and fails the test, or reaches it through
    // the future.
    try {
        call();
        return "returned";
    } catch (const system::detail::ExceptionBase& error) {
        return error.name();
    }
}

std::vector<std::string> targets(const FakeRestRobot& robot)
{
    std::vector<std::string> seen;
    // "METHOD target" in order of arrival, so a comparison with a whole list also proves that no
    // further request was made.
    for (const auto& request : robot.requests()) seen.push_back(request.method + " " + request.target);
    return seen;
}

struct AgentPlatformTest : ::testing::Test {
    // Declared before the platform, so it is destroyed after it and is still there while the
    // platform shuts down.
    FakeRestRobot robot;
    KaironAgentPlatform platform;

    AgentPlatformTest()
    {
        // The fallback for routes a test does not script; on() for a certain route takes
        // precedence over it.
        robot.onOther(FakeRestRobot::reply(500));
        platform = detail::KaironAgentPlatformImpl::create(robot.baseAddress(), robot.port());
    }
};

TEST_F(AgentPlatformTest, create_builds_six_features_in_order_and_sends_nothing)
{
    const auto features = platform.getImpl()->getFeatures();
    ASSERT_EQ(features.size(), 6u);
    // Features are found by position here and in the statistics case below, so their order is part
    // of what is tested. Each cast yields null, and fails the check, if another kind sits at that
    // index.
    EXPECT_TRUE(boost::dynamic_pointer_cast<detail::KaironArtifactProviderImpl>(features[0].getImpl()));
    EXPECT_TRUE(boost::dynamic_pointer_cast<detail::KaironLocationProviderImpl>(features[1].getImpl()));
    EXPECT_TRUE(boost::dynamic_pointer_cast<detail::KaironMotionPlannerImpl>(features[2].getImpl()));
    EXPECT_TRUE(boost::dynamic_pointer_cast<detail::KaironAgentSystemResourceImpl>(features[3].getImpl()));
    EXPECT_TRUE(boost::dynamic_pointer_cast<detail::KaironImpactSensorImpl>(features[4].getImpl()));
    EXPECT_TRUE(boost::dynamic_pointer_cast<detail::KaironStatisticsProviderImpl>(features[5].getImpl()));
    // The accessors share the features getFeatures lists.
    EXPECT_EQ(platform.getLocationProvider().getImpl(), features[1].getImpl());
    EXPECT_EQ(platform.getImpactSensor().getImpl(), features[4].getImpl());
    EXPECT_EQ(platform.getClient()->getHost(), robot.baseAddress());
    EXPECT_EQ(KaironAgentPlatform::getSdkVersion(), "4.3.0_dev");
    // Checked last, so it covers the accessors as well as the creation.
    EXPECT_EQ(robot.requestCount(), 0u);
}

// Each feature, through the platform or its own handle, and the platform's own
// requests reach the robot on their routes; the refusal comes back as the
// feature's SDK exception.
TEST_F(AgentPlatformTest, every_feature_and_own_request_reaches_its_route)
{
    // Each entry makes one call and names the one request expected from it. The routes are
    // compared letter by letter, their unusual spellings included, since the robot matches them
    // that way.
    const struct {
        std::function<void()> call;
        std::string target;
    } cases[] = {
        {[&] { platform.getWalls(); }, "GET " + core + "artifact/v1/lines/walls"},
        {[&] { platform.clearTracks(); }, "DELETE " + core + "artifactprovider/tracks"},
        {[&] { platform.getPose(); }, "GET " + core + "slam/v1/localization/pose"},
        {[&] { platform.getMotionPlanner().getElevatorIdList(); }, "GET " + core + "motionplanner/elevatoridlist"},
        {[&] { platform.getBatteryPercentage(); }, "GET " + core + "systemresource/batterypercentage"},
        {[&] {
             std::vector<features::ImpactSensor::ImpactSensorInfo> sensors;
             platform.getSensors(sensors);
         },
         "GET " + core + "impactsensor/sensors"},
        {[&] { features::StatisticsProvider(platform.getImpl()->getFeatures()[5].getImpl()).getStatisticsReal(); },
         "POST " + core + "statisticsprovider/getstatistics"},
        {[&] { platform.getScheduledTask(12); }, "GET " + core + "api/device/0000/scheduled-tasks/12"},
        {[&] { platform.deleteScheduledTask(12); }, "DELETE " + core + "api/device/0000/scheduled-tasks/12"},
        {[&] { platform.getManualRelocalizationStatus(); }, "GET " + core + "relocalizaiton/manual/status"},
        {[&] { platform.getFirmwareProgress(); }, "GET " + core + "api/device/0000/firmware/progress"},
    };
    // Counts along with the loop: after each call the robot must have seen exactly one request
    // more, so a retry or an extra query would fail here.
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(outcomeOf(c.call), "HttpInternalServerErrorException");
        ASSERT_EQ(robot.requestCount(), ++sent);
        EXPECT_EQ(targets(robot).back(), c.target);
    }

    // Shows that a proper reply gets through as well: the body 57 becomes the percentage, where
    // the same route gave an exception above.
    robot.on("GET", core + "systemresource/batterypercentage", FakeRestRobot::reply(200, "57"));
    EXPECT_EQ(platform.getBatteryPercentage(), 57);
}

TEST_F(AgentPlatformTest, a_named_network_needs_an_ssid_and_its_passphrase_is_never_logged)
{
    robot.on("POST", core + "systemresource/confignetwork", FakeRestRobot::reply(200, "true"));
    // Made by casts from plain numbers: mode 1 needs a network name, mode 0 does not.
    const auto mode1 = static_cast<features::system_resource::NetworkMode>(1);
    const auto mode0 = static_cast<features::system_resource::NetworkMode>(0);
    pilotdeck::test::SourceLogCapture connectionLog("vemo.robot_platforms.detail.KaironHttpsConnection");

    // A missing ssid and an empty one are both turned down on this side with false, before
    // anything is sent.
    EXPECT_FALSE(platform.configNetwork(mode1, {}));
    EXPECT_FALSE(platform.configNetwork(mode1, {{"ssid", ""}, {"password", "s3cret-pass"}}));
    EXPECT_EQ(robot.requestCount(), 0u);
    EXPECT_TRUE(platform.configNetwork(mode1, {{"ssid", "lab"}, {"password", "s3cret-pass"}}));
    // The same empty options that mode 1 refused are sent for mode 0, which gives the second
    // request.
    EXPECT_TRUE(platform.configNetwork(mode0, {}));
    ASSERT_EQ(robot.requestCount(), 2u);
    // Proves that the passphrase really went through the connection; without this the search of
    // the log would also pass if it had never been sent.
    EXPECT_NE(robot.requests()[0].body.find("s3cret-pass"), std::string::npos);
    for (const auto& line : connectionLog.texts()) EXPECT_EQ(line.find("s3cret-pass"), std::string::npos) << line;
}

TEST_F(AgentPlatformTest, starting_a_firmware_update_is_logged_with_the_robot_address)
{
    robot.on("PUT", core + "api/device/0000/firmware/start-update", FakeRestRobot::reply(200, "true"));
    pilotdeck::test::SourceLogCapture log("vemo.robot_platforms.KaironAgentPlatform");
    EXPECT_TRUE(platform.startFirmwareUpdate());
    // The address in the line tells which robot was updated when one log covers several.
    EXPECT_TRUE(log.contains("Firmware update started on the robot at " + robot.baseAddress()));
}

TEST_F(AgentPlatformTest, the_composite_map_goes_up_through_the_platform)
{
    // No map kinds are reported; the upload goes ahead all the same.
    robot.on("GET", core + "locationprovider/mapkinds", FakeRestRobot::reply(200, "[]"));
    robot.on("POST", "/kairon/locationprovider/map", FakeRestRobot::reply(200, "true"));
    // The body "false" comes with status 200, so this is a refusal by the robot and not a failed
    // request.
    robot.on("POST", core + "locationprovider/pose", FakeRestRobot::reply(200, "false"));
    auto grid = boost::make_shared<objects::GridMapLayer>();
    grid->setType(objects::GRID_MAP_LAYER_TYPE);
    grid->setUsage("explore");
    // One cell, matching the single value put into the map data below.
    grid->setDimension(1, 1);
    grid->mapData() = {5};
    // The robot refuses the pose: false, and no map wait follows.
    EXPECT_FALSE(platform.setCompositeMap(objects::CompositeMap({}, {grid}), core::Pose()));
    // The whole list is compared, which fixes the order too: ask for the kinds, upload the map,
    // then set the pose. A wait for the map would show as a fourth entry.
    EXPECT_EQ(targets(robot), (std::vector<std::string>{"GET " + core + "locationprovider/mapkinds",
                                                        "POST /kairon/locationprovider/map",
                                                        "POST " + core + "locationprovider/pose"}));
}

// A robot that knows none of the map routes: the pull still answers, with the
// layers the getter always makes.
TEST_F(AgentPlatformTest, the_composite_map_comes_down_through_the_platform)
{
    // Replaces the fixture's 500. An unknown route is tolerated by the getter, whereas the other
    // tests rely on 500 being an error.
    robot.onOther(FakeRestRobot::reply(404));
    const objects::CompositeMap map = platform.getCompositeMap();
    // Joins the usages in layer order, so one comparison checks which layers there are and how
    // they are ordered.
    std::string usages;
    for (const auto& layer : map.maps()) usages += layer->getUsage() + " ";
    EXPECT_EQ(usages, "explore virtual_walls virtual_tracks ");
    const auto seen = targets(robot);
    ASSERT_FALSE(seen.empty());
    // Only the first request is tied to its place; the walls may be asked for at any point after
    // it.
    EXPECT_EQ(seen.front(), "GET " + core + "locationprovider/knownarea");
    EXPECT_NE(std::find(seen.begin(), seen.end(), "GET " + core + "artifact/v1/lines/walls"), seen.end());
}

TEST_F(AgentPlatformTest, after_disconnect_requests_fail_at_once_and_release_sends_nothing)
{
    platform.disconnect();
    // Taken after the disconnect on purpose: getting a handle still works, and only its requests
    // fail.
    auto feature = platform.getSystemResource();
    // Within the deadline, not after the 30 s wait.
    const auto outcome = getWithin(std::async(std::launch::async, [&] {
                                       return outcomeOf([&] { platform.getPose(); }) + " " +
                                              outcomeOf([&] { feature.getBatteryPercentage(); });
                                   }),
                                   "requests after disconnect");
    EXPECT_EQ(outcome, "ConnectionLostException ConnectionLostException");
    // A second disconnect has to be harmless.
    platform.disconnect();
    // Lets go of the platform and then of the feature handle; neither release may talk to the
    // robot, which the final count confirms.
    platform = KaironAgentPlatform();
    feature = features::SystemResource();
    EXPECT_EQ(robot.requestCount(), 0u);
}

TEST(AgentPlatformHandle, an_empty_or_foreign_handle_throws_instead_of_crashing)
{
    EXPECT_EQ(outcomeOf([] { KaironAgentPlatform().getPose(); }), "InvalidArgumentsException");
    // A valid platform, but of another kind than the agent platform, so the handle is not empty
    // and still cannot serve agent requests.
    const KaironAgentPlatform foreign(boost::make_shared<detail::KaironCorePlatformImpl>());
    EXPECT_EQ(outcomeOf([&] { foreign.getScheduledTasks(); }), "InvalidArgumentsException");
    // Static, so it needs no usable handle.
    EXPECT_EQ(KaironAgentPlatform::getSdkVersion(), "4.3.0_dev");
}

TEST(AgentPlatformHandle, a_robot_that_does_not_answer_shows_in_the_first_request)
{
    // A port nothing listens on: the listener is gone before the request.
    uint16_t port = 0;
    {
        // Lives only to obtain a port number that was free a moment ago; it is closed at the end
        // of the block.
        FakeRestRobot gone;
        port = gone.port();
    }
    detail::KaironAgentPlatformSettings settings;
    settings.callTimeout = std::chrono::milliseconds(2000);
    // Has to succeed although nobody listens, because creation does not contact the robot.
    const auto platform = detail::KaironAgentPlatformImpl::create("http://127.0.0.1", port, settings);
    const auto outcome = getWithin(std::async(std::launch::async, [&] { return outcomeOf([&] { platform.getPose(); }); }),
                                   "first request to a closed port");
    // Either is right: a refused connection is reported at once, but where the system gives no
    // refusal the 2 s call time-out comes first.
    EXPECT_TRUE(outcome == "ConnectionFailException" || outcome == "ConnectionTimeOutException") << outcome;
}

TEST(AgentPlatformHandle, over_https_the_robot_is_trusted_only_through_the_configured_ca_file)
{
    // Two separate certificates: the robot presents the first, and the second serves as a CA file
    // that does not vouch for it.
    const pilotdeck::test::TestCertificate robotCertificate;
    const pilotdeck::test::TestCertificate stranger;
    FakeRestRobot robot{robotCertificate.certificateFile(), robotCertificate.keyFile()};
    // An empty task list, so once the connection is accepted the call returns normally and
    // "returned" means that trust was given.
    robot.onOther(FakeRestRobot::reply(200, "[]"));
    // Builds a new platform for each CA file, so no connection or trust setting carries over from
    // one attempt to the next.
    const auto tasksTrusting = [&](const std::string& caPath) {
        detail::KaironAgentPlatformSettings settings;
        settings.callTimeout = std::chrono::milliseconds(5000);
        settings.caPath = caPath;
        const auto platform = detail::KaironAgentPlatformImpl::create(robot.baseAddress(), robot.port(), settings);
        return getWithin(std::async(std::launch::async,
                                    [&] { return outcomeOf([&] { platform.getScheduledTasks(); }); }),
                         "schedule over https");
    };

    EXPECT_NE(tasksTrusting(stranger.certificateFile()), "returned");
    EXPECT_NE(tasksTrusting(""), "returned") << "the test certificate is in no system store";
    // Both refusals happened while the connection was being set up: no HTTP request, and so no
    // data of the caller, got to the robot.
    EXPECT_EQ(robot.requestCount(), 0u);
    EXPECT_EQ(tasksTrusting(robotCertificate.certificateFile()), "returned");
    // The one request of the accepted attempt, which also shows that the two refused ones were not
    // sent later.
    EXPECT_EQ(targets(robot), std::vector<std::string>{"GET " + core + "api/device/0000/scheduled-tasks"});
}

} // namespace
} // namespace vemo::robot_platforms
