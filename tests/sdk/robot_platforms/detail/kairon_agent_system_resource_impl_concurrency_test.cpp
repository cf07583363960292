/*
 * Runs the agent's system resource against a fake REST robot that records the requests it
 * receives. The value getters are checked for one GET each, with an empty body and the reply
 * handed back unchanged. HTTP error statuses must surface as exceptions, and the robot time
 * functions must be refused without any request.
 */
#include "robot_platforms/detail/kairon_agent_system_resource_impl.h"

#include "robot_platforms/sdk_exceptions.h"
#include "support/connected_client.h"
#include "support/fake_rest_robot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::FakeRestRobot;

// Sets the call limit to 5 s and leaves the other settings at their defaults.
KaironSystemResourceSettings shortCalls()
{
    KaironSystemResourceSettings settings;
    settings.callTimeout = std::chrono::seconds(5);
    return settings;
}

TEST(KaironAgentSystemResourceImpl, each_power_and_temperature_value_is_one_request_of_its_own_returned_unchanged)
{
    // Each read turns its value into text so that one table can hold numbers, flags and strings;
    // the flags print as "1" and "0".
    struct Case {
        const char* target;
        const char* reply;
        std::function<std::string(KaironAgentSystemResourceImpl&)> read;
        const char* value;
    } const cases[] = {
        {"/api/core/systemresource/batterypercentage", "81",
         [](auto& sr) { return std::to_string(sr.getBatteryPercentage()); }, "81"},
        {"/api/core/systemresource/charging", "true", [](auto& sr) { return std::to_string(sr.getBatteryIsCharging()); },
         "1"},
        {"/api/core/systemresource/dc", "false", [](auto& sr) { return std::to_string(sr.getDcIsConnected()); }, "0"},
        // Whole degrees as the robot gives them; nothing is divided.
        {"/api/core/systemresource/boardtemperature", "455",
         [](auto& sr) { return std::to_string(sr.getBoardTemperature()); }, "455"},
        {"/api/core/systemresource/kdkversion", R"("2.4.1")", [](auto& sr) { return sr.getKdkVersion(); }, "2.4.1"},
    };
    FakeRestRobot robot;
    KaironAgentSystemResourceImpl systemResource(pilotdeck::test::connectedRestClient(robot), shortCalls());
    EXPECT_TRUE(systemResource.start());
    // All replies are in place before the first read, so a getter asking for a neighbour's path
    // would return that neighbour's value and fail.
    for (const Case& c : cases)
        robot.on("GET", c.target, FakeRestRobot::reply(200, c.reply));
    std::vector<std::string> targets;
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(systemResource), c.value) << c.target;
        targets.push_back(c.target);
    }
    const std::vector<pilotdeck::test::FakeRestRequest> requests = robot.requests();
    // Guards the indexing below, and also shows that start() sent nothing, since the total equals
    // the number of reads.
    ASSERT_EQ(requests.size(), targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        EXPECT_EQ(requests[i].method, "GET");
        EXPECT_EQ(requests[i].target, targets[i]);
        EXPECT_EQ(requests[i].body, "");
    }
    EXPECT_TRUE(systemResource.stop());
}

TEST(KaironAgentSystemResourceImpl, a_robot_without_the_value_fails_with_its_status_never_a_default)
{
    FakeRestRobot robot;
    KaironAgentSystemResourceImpl systemResource(pilotdeck::test::connectedRestClient(robot), shortCalls());
    // No reply is scripted for this path, and the robot's refusal arrives as the not-found
    // exception. The getters are used here without start().
    EXPECT_THROW(systemResource.getBatteryPercentage(), HttpNotFoundException);
    robot.on("GET", "/api/core/systemresource/charging", FakeRestRobot::reply(500));
    EXPECT_THROW(systemResource.getBatteryIsCharging(), HttpInternalServerErrorException);
    // Two failed reads, two requests: a failure is not retried.
    EXPECT_EQ(robot.requestCount(), 2u);
}

TEST(KaironAgentSystemResourceImpl, robot_time_is_refused_as_unsupported_and_never_asked_for)
{
    FakeRestRobot robot;
    KaironAgentSystemResourceImpl systemResource(pilotdeck::test::connectedRestClient(robot), shortCalls());
    EXPECT_TRUE(systemResource.start());
    EXPECT_THROW(systemResource.getRobotTime(), UnsupportedCommandException);
    EXPECT_THROW(systemResource.toRobotTime(123), UnsupportedCommandException);
    EXPECT_FALSE(systemResource.isRobotTimeValid());
    // The client is connected and the resource started, so the zero shows a refusal made before
    // sending, not a missing link.
    EXPECT_EQ(robot.requestCount(), 0u);
}

} // namespace
} // namespace vemo::robot_platforms::detail
