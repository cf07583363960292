/*
 * Runs a KaironCorePlatform against a scripted FakeRobot on the loopback address and checks
 * connecting, handle lifetime and which calls reach the robot. The connect cases count threads
 * around an attempt, so that a failed one can be shown to leave none behind. The fixture cases
 * script a reply for a command word, call through the platform or a feature handle, then read back
 * the requests the robot recorded. Platform, copies and features share one implementation, which
 * is why several checks compare implementation pointers rather than values.
 */
#include "robot_platforms/kairon_core_platform.h"

#include "robot_platforms/detail/kairon_statistics_provider_impl.h"
#include "robot_platforms/detail/kairon_tcp_client.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/fake_robot.h"
#include "support/future_within.h"
#include "support/sdk_outcome.h"
#include "support/silent_listener.h"
#include "support/thread_count.h"
#include "system/util/log_manager.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <chrono>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <vector>

namespace vemo::robot_platforms {
namespace {

using pilotdeck::test::FakeRobot;
using pilotdeck::test::outcomeWithMessageOf;
using pilotdeck::test::getWithin;
using pilotdeck::test::threadCount;
using pilotdeck::test::threadCountFallingTo;

constexpr const char* loopback = "127.0.0.1";

// Result of one connect attempt, handed out of the async thread by value. The difference is
// unsigned, so `threadsLeft` is zero only when the count is back exactly at its starting value.
struct ConnectOutcome {
    std::string outcome;
    std::size_t threadsLeft;
};

// The connect's outcome and how many threads it left running, failing the case
// when it does not come within the deadline.
ConnectOutcome connectOutcome(uint16_t port, int timeoutMs)
{
    // The attempt runs on a thread of its own so that getWithin can put a deadline on it. That
    // thread is already running when `before` is read, so it is in both counts and cancels out.
    return getWithin(std::async(std::launch::async,
                                [port, timeoutMs] {
                                    const std::size_t before = threadCount();
                                    ConnectOutcome result;
                                    // A successful connect would return a temporary platform,
                                    // which is destroyed with this statement and so before the
                                    // threads are counted again.
                                    result.outcome = outcomeWithMessageOf(
                                        [&] { KaironCorePlatform::connect(loopback, port, timeoutMs); });
                                    // The starting count is passed as the value to fall to. A
                                    // start of 5 and a final count of 6 would give 1 thread left.
                                    result.threadsLeft = threadCountFallingTo(before) - before;
                                    return result;
                                }),
                     "connect");
}

TEST(KaironCorePlatformConnect, connects_to_the_robot_without_a_request)
{
    // Declared before the platform, so it is destroyed after it and stays up for the platform's
    // whole life.
    FakeRobot robot;
    const KaironCorePlatform platform = KaironCorePlatform::connect(loopback, robot.port(), 5000);
    EXPECT_FALSE(platform.isNull());
    EXPECT_TRUE(robot.waitForConnections(1));
    EXPECT_EQ(platform.getClient()->getHost(), loopback);
    // Connecting opens the connection and nothing more: no command may be on record at this point.
    EXPECT_TRUE(robot.requests().empty());
}

// A dead address fails once its own time-out has passed, and what the platform
// built (the client's IO thread, the robot clock's worker) is gone by then.
TEST(KaironCorePlatformConnect, a_refused_or_silent_address_fails_within_its_deadline_and_leaves_no_thread)
{
    // The process's log worker, which a failed connect may start, is not the platform's.
    system::util::LogManager::getDefault();
    pilotdeck::test::SilentListener silent;
    // `outcome` is a prefix. The refused row gives just the exception name and leaves the message
    // open, while the silent row pins the message too.
    const struct {
        const char* name;
        uint16_t port;
        const char* outcome;
    } cases[] = {
        {"refused", FakeRobot::unusedPort(), "ConnectionFailException"},
        {"silent", silent.port(), "ConnectionTimeOutException connection timeout"},
    };
    for (const auto& c : cases) {
        const ConnectOutcome result = connectOutcome(c.port, 300);
        // The actual text is cut to the expected length, 23 characters for the refused row, and
        // printed in full when the check fails.
        EXPECT_EQ(result.outcome.substr(0, std::string(c.outcome).size()), c.outcome)
            << c.name << ": " << result.outcome;
        EXPECT_EQ(result.threadsLeft, 0u) << c.name;
    }
}

// Gives each test a fresh robot and a platform already connected to it. The initializer of
// `platform` reads `robot.port()`, so the two members must keep this order, which also makes the
// platform go first on teardown.
class KaironCorePlatformTest : public ::testing::Test {
protected:
    FakeRobot robot;
    KaironCorePlatform platform = KaironCorePlatform::connect(loopback, robot.port(), 5000);

    // The command word of the robot's last request.
    std::string lastWord() const
    {
        // Calling back() on an empty vector is undefined, so a robot that has recorded nothing
        // yields an empty string instead.
        const std::vector<Json::Value> requests = robot.requests();
        return requests.empty() ? std::string() : requests.back()["command"].asString();
    }
};

// Each feature answers a scripted request over the one connection, and names
// itself by its identity.
TEST_F(KaironCorePlatformTest, lists_its_features_in_order_each_reachable_with_its_identity)
{
    // The replies have to be in place before the table's calls run. An empty pose object reads
    // back as x = 0, and the `true` for clearpois is printed by to_string as 1.
    robot.on("clearpois", FakeRobot::reply(true));
    robot.on("getpose", FakeRobot::reply(Json::Value(Json::objectValue)));
    robot.on("enumsupportedmotionstrategies", FakeRobot::reply(Json::Value(Json::arrayValue)));
    robot.on("getsweeparea", FakeRobot::reply(17.25));
    robot.on("getsystemparameter", FakeRobot::reply("on"));
    robot.on("getsensors", FakeRobot::reply(Json::Value(Json::arrayValue)));
    robot.on("getstatistics", FakeRobot::reply(2.5));
    // Output argument of getSensors. The table captures it by reference, so it has to be declared
    // first and outlive the calls.
    std::vector<features::ImpactSensor::ImpactSensorInfo> sensors;
    // One row per feature, in the order getFeatures must list them. `typed` comes from the
    // platform's own getter and `call` makes one request through that getter. The first two rows
    // share an id and are told apart by their descriptions.
    const struct {
        core::Feature typed;
        std::function<std::string()> call;
        const char* word;
        const char* result;
        const char* id;
        const char* description;
    } expected[] = {
        {platform.getArtifactProvider(), [&] { return std::to_string(platform.getArtifactProvider().clearPois()); },
         "clearpois", "1", "vemo.features.location_provider",
         "Artifact provider provides robot pose and environment maps"},
        {platform.getLocationProvider(), [&] { return std::to_string(platform.getLocationProvider().getPose().x); },
         "getpose", "0.000000", "vemo.features.location_provider",
         "Location provider provides robot pose and environment maps"},
        {platform.getMotionPlanner(),
         [&] { return std::to_string(platform.getMotionPlanner().enumSupportedMotionStrategies().size()); },
         "enumsupportedmotionstrategies", "0", "vemo.features.motion_planner", "Motion planner plan motion of robots"},
        {platform.getSweepMotionPlanner(),
         [&] { return std::to_string(platform.getSweepMotionPlanner().getSweepArea()); }, "getsweeparea",
         "17.250000", "vemo.features.sweep_motion_planner", "Sweep Motion Planner plan motion of vacuum robots"},
        {platform.getSystemResource(), [&] { return platform.getSystemResource().getSystemParameter("led"); },
         "getsystemparameter", "on", "vemo.features.system_resource", "System resource of robots"},
        {platform.getImpactSensor(), [&] { return std::to_string(platform.getImpactSensor().getSensors(sensors)); },
         "getsensors", "1", "kx.kairon.features.impact_sensor", "Impact sensor manager"},
        {platform.getStatisticsProvider(),
         [&] { return std::to_string(platform.getStatisticsProvider().getStatisticsReal()); }, "getstatistics",
         "2.500000", "vemo.features.statistics_provider", "Statistics provider provides robot statistics data"},
    };
    const std::vector<core::Feature> features = platform.getImpl()->getFeatures();
    // Ends the test on a length mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(features.size(), std::size(expected));
    for (std::size_t i = 0; i < features.size(); ++i) {
        const auto& e = expected[i];
        // Compares pointers: the listed feature and the one from the getter must share a single
        // implementation object.
        EXPECT_EQ(features[i].getImpl(), e.typed.getImpl()) << e.id;
        EXPECT_EQ(features[i].getImpl()->getId(), e.id);
        EXPECT_EQ(features[i].getImpl()->getDescription(), e.description) << e.id;
        EXPECT_EQ(features[i].getImpl()->getVersion(), core::FeatureVersion{}) << e.id;
        // The call must come before lastWord(), which reads the newest request on record. For
        // getsweeparea the reply 17.25 comes out as 17.250000.
        EXPECT_EQ(e.call(), e.result) << e.word;
        EXPECT_EQ(lastWord(), e.word);
    }
    // All the rows have sent their requests by now, still over the connection the fixture opened.
    EXPECT_EQ(robot.connectionCount(), 1u);
}

TEST_F(KaironCorePlatformTest, a_feature_and_a_copied_handle_outlive_the_released_handle)
{
    robot.on("getpose", FakeRobot::reply(Json::Value(Json::objectValue)));
    features::LocationProvider location = platform.getLocationProvider();
    KaironCorePlatform copy = platform;
    EXPECT_EQ(copy.getLocationProvider().getImpl(), location.getImpl());
    // Assigning an empty handle gives up this reference, but `copy` and `location` keep theirs, so
    // the next request still goes out.
    platform = KaironCorePlatform();
    EXPECT_EQ(copy.getPose().x, 0.0);
    // From here the feature is the last handle left and has to keep the connection usable by
    // itself.
    copy = KaironCorePlatform();
    EXPECT_EQ(location.getPose().x, 0.0);
    // One request came through `copy` and one through `location`, so both answers were really
    // fetched from the robot.
    EXPECT_EQ(robot.requests().size(), 2u);
}

TEST_F(KaironCorePlatformTest, requests_fail_after_disconnect_and_a_second_disconnect_changes_nothing)
{
    // Scripted so that a request slipping out after the disconnect would be answered, and the
    // outcome below would then differ.
    robot.on("getpose", FakeRobot::reply(Json::Value(Json::objectValue)));
    platform.disconnect();
    platform.disconnect();
    // 23 is the length of ConnectionFailException; the message after it is left open.
    EXPECT_EQ(outcomeWithMessageOf([&] { platform.getPose(); }).substr(0, 23), "ConnectionFailException");
    // Once the robot has seen the close, whatever was sent before it has arrived.
    ASSERT_TRUE(robot.waitForHangUps(1));
    EXPECT_TRUE(robot.requests().empty());
}

TEST_F(KaironCorePlatformTest, every_object_made_on_demand_is_a_new_one)
{
    // The create methods below are called on the implementation. This reference cast throws
    // std::bad_cast, failing the test, if the platform holds another type.
    const auto& impl = dynamic_cast<detail::KaironCorePlatformImpl&>(*platform.getImpl());
    // Both results are alive while they are compared, so equal addresses could only mean one
    // shared object.
    EXPECT_NE(impl.createDiagnosisProvider(), impl.createDiagnosisProvider());
    EXPECT_NE(impl.createMovementController(), impl.createMovementController());
    EXPECT_NE(platform.createCustomerLogReceiver(), platform.createCustomerLogReceiver());
    EXPECT_TRUE(platform.createCustomerLogReceiver());
    // Kept in variables because the diagnosis provider inside each one is compared as well.
    const auto events = platform.createSystemEventProvider(10);
    const auto moreEvents = platform.createSystemEventProvider(10);
    ASSERT_NE(events, moreEvents);
    ASSERT_TRUE(events->getImpl()->diagnosisProvider());
    EXPECT_NE(events->getImpl()->diagnosisProvider(), moreEvents->getImpl()->diagnosisProvider());
    EXPECT_TRUE(robot.requests().empty());
}

TEST(KaironCorePlatformHandle, an_empty_handle_refuses_every_call_but_the_sdk_version)
{
    // Default construction leaves no implementation behind the handle. getPose and disconnect then
    // throw, whereas createCustomerLogReceiver answers with an empty result.
    const KaironCorePlatform empty;
    EXPECT_EQ(KaironCorePlatform::getSdkVersion(), "4.3.0_dev");
    EXPECT_FALSE(empty.createCustomerLogReceiver());
    EXPECT_EQ(outcomeWithMessageOf([&] { empty.getPose(); }), "InvalidArgumentsException empty handle");
    EXPECT_EQ(outcomeWithMessageOf([&] { empty.disconnect(); }), "InvalidArgumentsException empty handle");
    EXPECT_EQ(outcomeWithMessageOf([&] { features::LocationProvider().getPose(); }), "InvalidArgumentsException empty handle");
    // Construction accepts an implementation of the wrong kind, and the mismatch surfaces at the
    // call. The client is not connected here, yet the error names the kind and not the connection.
    const features::LocationProvider overStatistics(
        boost::make_shared<detail::KaironStatisticsProviderImpl>(detail::KaironTcpClient::create()));
    EXPECT_EQ(outcomeWithMessageOf([&] { overStatistics.getPose(); }),
              "InvalidArgumentsException handle over an implementation of another kind");
}

} // namespace
} // namespace vemo::robot_platforms
