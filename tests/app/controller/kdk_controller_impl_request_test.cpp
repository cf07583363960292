#include "controller/kdk_controller_impl.h"

#include "features/system_resource/device_info.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/app/scripted_client_factory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using pilotdeck::test::ScriptedClient;
using pilotdeck::test::ScriptedClientFactory;
using Delivery = ScriptedClient::Delivery;

// What connecting asks of a robot, answered on the client's own thread.
void answerConnectRequests(ScriptedClient& client)
{
    Json::Value version;
    version["timestamp"] = 1;
    version["kdk_version"] = "3.2.1";
    Json::Value device;
    device["deviceID"] = "SN-31";
    client.on("getkdkversion", ScriptedClient::reply(version, Delivery::OtherThread));
    client.on("getdeviceinfo", ScriptedClient::reply(device, Delivery::OtherThread));
}

// A controller connected through scripted robot clients.
struct ScriptedController {
    ScriptedController() : factory(std::make_shared<ScriptedClientFactory>(answerConnectRequests))
    {
        ControllerOptions options;
        options.clientFactory = factory;
        controller = Controller::create(options);
        connect();
    }
    ~ScriptedController() { controller->disconnect(); }

    void connect()
    {
        const auto result = controller->asyncConnect("robot.test", 1448);
        ASSERT_EQ(result.wait_for(boost::chrono::seconds(5)), boost::future_status::ready);
        ASSERT_EQ(result.get().code, 0) << result.get().message;
    }
    ScriptedClient& client() { return *factory->clients().back(); }

    std::shared_ptr<ScriptedClientFactory> factory;
    std::shared_ptr<Controller> controller;
};

template <typename T>
std::string failureName(const boost::shared_future<T>& future)
{
    if (!future.valid() || future.wait_for(boost::chrono::seconds(5)) != boost::future_status::ready)
        return "no outcome";
    try {
        future.get();
        return "";
    } catch (const system::detail::ExceptionBase& e) {
        return e.name();
    }
}

TEST(KdkControllerImplRequests, connection_runs_through_the_client_the_factory_made)
{
    ScriptedController robot;
    ASSERT_EQ(robot.factory->clients().size(), 1u);
    std::vector<std::string> words;
    for (const auto& call : robot.client().calls())
        words.push_back(call.word);
    EXPECT_EQ(words, (std::vector<std::string>{"getkdkversion", "getdeviceinfo"}));
    EXPECT_EQ(robot.controller->getPlatformClient(), robot.factory->clients().back());
    ControllerDeviceInfo info;
    robot.controller->getCachedDeviceInfo(info);
    EXPECT_EQ(info.robotId, "SN-31");
    EXPECT_EQ(info.kdkMajorVersion, 3);
    EXPECT_EQ(info.kdkMinorVersion, 2);

    robot.connect();
    EXPECT_EQ(robot.factory->clients().size(), 2u);
}

TEST(KdkControllerImplRequests, robot_errors_reach_the_caller_as_their_own_exception)
{
    struct Case {
        int kaironValue;
        const char* exception;
    };
    const Case cases[] = {
        {1, "ConnectionTimeOutException"},
        {7, "UnsupportedCommandException"},
        {9, "ParseInvalidException"},
        {404, "HttpNotFoundException"},
    };
    ScriptedController robot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kaironValue);
        robot.client().on("getdeviceinfo", ScriptedClient::fail(c.kaironValue, Delivery::OtherThread));
        EXPECT_EQ(failureName(robot.controller->getDeviceInfo()), c.exception);
    }
    EXPECT_EQ(failureName(robot.controller->getKdkVersion()), "");
}

TEST(KdkControllerImplRequests, requests_waiting_when_the_connection_closes_fail_and_none_is_left_open)
{
    ScriptedController robot;
    robot.client().on("getdeviceinfo", ScriptedClient::fail(3, Delivery::Never));
    const std::vector<boost::shared_future<features::system_resource::DeviceInfo>> waiting = {
        robot.controller->getDeviceInfo(), robot.controller->getDeviceInfo()};
    for (const auto& future : waiting)
        EXPECT_FALSE(future.is_ready());
    robot.controller->disconnect();
    for (const auto& future : waiting)
        EXPECT_EQ(failureName(future), "ConnectionLostException");
    EXPECT_FALSE(robot.controller->getDeviceInfo().valid());
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
