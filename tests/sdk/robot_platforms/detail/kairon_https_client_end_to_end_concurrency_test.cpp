// A REST client waited on through the blocking adapter, against a fake robot
// whose diagnosis routes are served by a real diagnosis server.
#include "robot_platforms/detail/kairon_https_client.h"

#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/connected_client.h"
#include "support/fake_rest_robot.h"
#include "support/json_text.h"
#include "system/util/diagnosis/log_data.h"
#include "system/util/diagnosis_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::FakeRestReply;
using pilotdeck::test::FakeRestRequest;
using pilotdeck::test::FakeRestRobot;
using pilotdeck::test::parseJson;
using system::util::diagnosis::LogData;

// The handler cuts this prefix off and takes the rest as the command, so
// ".../diagnosis/topic/resumableSubscribe" gives "topic/resumableSubscribe".
constexpr const char* diagnosisRoot = "/api/core/api/device/0000/diagnosis/";
constexpr int callTimeoutMs = 5000;

// Joins the fake HTTP robot to a real DiagnosisManager: a POST below diagnosisRoot becomes a
// command and its JSON answer the reply body, while other requests get 404. The handler keeps
// `this`, so an object must stay where it was built. `robot` is declared last and is therefore
// destroyed first, while the server its handler uses still exists.
class DiagnosingRobot {
public:
    DiagnosingRobot()
    {
        server->registerTopic<LogData>("app/log_message");
        robot.onOther([this](const FakeRestRequest& request) {
            const std::string root = diagnosisRoot;
            FakeRestReply reply;
            if (request.method != "POST" || request.target.compare(0, root.size(), root) != 0) {
                reply.status = 404;
                return reply;
            }
            // The client sends no body for empty arguments, so an empty body is turned back into a
            // null value instead of being parsed.
            const Json::Value args = request.body.empty() ? Json::Value() : parseJson(request.body);
            reply.body = compactJson(server->dispatchDiagnosisCommand(request.target.substr(root.size()), args));
            return reply;
        });
    }

    void publish(const std::string& text)
    {
        topics->getTopic<LogData>("app/log_message")->publish({0, LogData{"vemo.robot", 1, text}});
    }

    // publish() and the server share this manager, which is how a published message reaches a
    // subscription made over HTTP.
    std::shared_ptr<vemo::message::TopicManager> topics = std::make_shared<vemo::message::TopicManager>();
    std::shared_ptr<system::util::DiagnosisManager> server =
        std::make_shared<system::util::DiagnosisManager>(topics);
    FakeRestRobot robot;
};

// Blocks until the callback has run or callTimeoutMs has passed, so the test reads as a plain
// sequence of calls.
Json::Value diagnose(KaironHttpsClient& client, const std::string& command, const std::string& args)
{
    return invokeSync<Json::Value>(
        [&](KaironCallback<Json::Value> done) { client.sendDiagnosisCommand(command, parseJson(args), done); },
        callTimeoutMs);
}

TEST(KaironHttpsClientEndToEnd, a_blocking_caller_subscribes_reads_what_the_robot_published_and_unsubscribes)
{
    DiagnosingRobot robot;
    auto client = pilotdeck::test::connectedRestClient(robot.robot);

    const Json::Value subscribed = diagnose(
        *client, "topic/resumableSubscribe",
        R"({"topic":"app/log_message","options":{"qos":"resumable_mode","timeoutInSeconds":30}})");
    ASSERT_EQ(subscribed["result"], "success") << subscribed;
    const std::string id = std::to_string(subscribed["response"]["subscriptionId"].asInt());

    // Both messages are published after the subscription and before the read, so one read with
    // timeoutInMs 0 must return both, in order.
    robot.publish("first");
    robot.publish("second");
    const Json::Value read =
        diagnose(*client, "subscription/resumableRead", R"({"subscriptionId":)" + id + R"(,"timeoutInMs":0})");
    ASSERT_EQ(read["result"], "success") << read;
    ASSERT_EQ(read["response"]["msg"].size(), 2u) << read;
    EXPECT_EQ(read["response"]["msg"][0]["payload"]["logMessage"], "first");
    EXPECT_EQ(read["response"]["msg"][1]["payload"]["logMessage"], "second");

    EXPECT_EQ(diagnose(*client, "subscription/unsubscribe", R"({"subscriptionId":)" + id + "}"),
              parseJson(R"({"result":"success"})"));
    const Json::Value gone =
        diagnose(*client, "subscription/resumableRead", R"({"subscriptionId":)" + id + R"(,"timeoutInMs":0})");
    // The exchange itself succeeds with the error inside the JSON, so diagnose() returns normally.
    // The 404 below, in contrast, arrives as an exception.
    EXPECT_EQ(gone["result"], "error") << gone;

    // A route the robot does not serve fails as its HTTP status.
    EXPECT_THROW(invokeSync<int>([&](KaironCallback<int> done) { client->getBatteryPercentage(done); },
                                 callTimeoutMs),
                 HttpNotFoundException);
    // Subscribe, read, unsubscribe, the read that fails and the battery request; the one answered
    // with 404 counts as well.
    EXPECT_EQ(robot.robot.requestCount(), 5u);
}

} // namespace
} // namespace vemo::robot_platforms::detail
