// The diagnosis channel over the feature test double and the TCP client: the
// reply envelope's rules, and what reaches the robot.
#include "robot_platforms/kairon_diagnosis_provider.h"

#include "robot_platforms/sdk_exceptions.h"
#include "support/connected_client.h"
#include "support/fake_diagnosis_service.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vemo::robot_platforms {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::FakeDiagnosisService;
using pilotdeck::test::FakeRobot;
using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;

// "value:<compact response>", "runtime_error:<text>" or the SDK exception's name.
std::string diagnosisOutcomeOf(features::DiagnosisProvider& provider, int timeoutMs)
{
    // Handlers are tried from top to bottom, so an SDK exception is reported by its name even if
    // it could also be caught as a std::runtime_error. An exception of neither kind leaves this
    // function and fails the calling test.
    try {
        return "value:" + compactJson(provider.sendCommand("topic/subscribe", parseJson(R"({"topic":"t"})"),
                                                           timeoutMs));
    } catch (const system::detail::ExceptionBase& e) {
        return e.name();
    } catch (const std::runtime_error& e) {
        return std::string("runtime_error:") + e.what();
    }
}

TEST(KaironDiagnosisProvider, reply_envelopes_give_the_response_the_services_message_or_parse_invalid)
{
    struct Case {
        const char* reply;
        const char* outcome;
    };
    // A success without a "response" member counts as null rather than as a parse error. The
    // result word is matched by case, so "Success" is refused even though a response comes with
    // it.
    const Case cases[] = {
        {R"({"result":"success","response":{"subscriptionId":4}})", R"(value:{"subscriptionId":4})"},
        {R"({"result":"success","response":[]})", "value:[]"},
        {R"({"result":"success"})", "value:null"},
        {R"({"result":"error","error":{"code":"bad_request",)"
         R"("message":"Bad Request, wrong qos type for command subscribe."}})",
         "runtime_error:Bad Request, wrong qos type for command subscribe."},
        // A message cannot forge a log line of its own.
        {R"({"result":"error","error":{"code":"c","message":"a\nERROR b"}})", "runtime_error:a\\nERROR b"},
        // The error object is checked before its message is believed.
        {R"({"result":"error","error":{"code":400,"message":"m"}})", "ParseInvalidException"},
        {R"({"result":"error","error":{"code":"c"}})", "ParseInvalidException"},
        {R"({"result":"error","error":"m"})", "ParseInvalidException"},
        {R"({"result":"error"})", "ParseInvalidException"},
        {R"({"result":"Success","response":1})", "ParseInvalidException"},
        {R"({"result":"done"})", "ParseInvalidException"},
        {R"({"result":true})", "ParseInvalidException"},
        {R"({"response":1})", "ParseInvalidException"},
        {R"(["success"])", "ParseInvalidException"},
        {R"("success")", "ParseInvalidException"},
        {"null", "ParseInvalidException"},
    };
    // One client and one provider serve all rows, so a parse error in one row must not disturb the
    // next.
    auto client = boost::make_shared<ScriptedClient>();
    KaironDiagnosisProvider provider(client);
    for (const Case& c : cases) {
        client->on("diagnosis", ScriptedClient::reply(parseJson(c.reply)));
        EXPECT_EQ(diagnosisOutcomeOf(provider, 3000), c.outcome) << c.reply;
    }
    // back() on an empty container is undefined behaviour, so the test stops here if no call was
    // recorded.
    ASSERT_FALSE(client->calls().empty());
    // The command word and its arguments are nested together under the args of the "diagnosis"
    // word. The timeout is not part of what is sent.
    EXPECT_EQ(compactJson(client->calls().back().args), R"({"args":{"topic":"t"},"command":"topic/subscribe"})");
}

TEST(KaironDiagnosisProvider, client_errors_and_silence_throw_their_sdk_exceptions)
{
    auto client = boost::make_shared<ScriptedClient>();
    KaironDiagnosisProvider provider(client);
    // The failure is scripted to arrive on another thread, so the provider's wait has to be ended
    // from outside the calling thread. Failure 3 must surface as ConnectionLostException.
    client->on("diagnosis", ScriptedClient::fail(3, ScriptedClient::Delivery::OtherThread));
    EXPECT_EQ(diagnosisOutcomeOf(provider, 3000), "ConnectionLostException");
    // No reply is ever delivered here, so the call can end only through its own timeout; 20 ms
    // keeps the test short.
    client->on("diagnosis", ScriptedClient::reply(Json::Value(), ScriptedClient::Delivery::Never));
    EXPECT_EQ(diagnosisOutcomeOf(provider, 20), "ConnectionTimeOutException");
    // Still usable after a failure.
    client->on("diagnosis", ScriptedClient::reply(parseJson(R"({"result":"success","response":1})")));
    EXPECT_EQ(diagnosisOutcomeOf(provider, 3000), "value:1");
}

TEST(KaironDiagnosisProvider, commands_go_to_the_robot_as_the_diagnosis_word_with_their_args)
{
    // The robot is declared first and therefore destroyed last, after the service and the provider
    // that were built on it.
    FakeRobot robot;
    FakeDiagnosisService service(robot);
    // Only these two commands get an answer. The unsubscribe below is left without one on purpose,
    // to run into its timeout.
    service.on("topic/subscribe", FakeDiagnosisService::success(parseJson(R"({"subscriptionId":9})")));
    service.on("subscription/read", FakeDiagnosisService::error("no such subscription", "not_found"));
    auto provider = boost::make_shared<KaironDiagnosisProvider>(pilotdeck::test::connectedClient(robot));
    EXPECT_EQ(diagnosisOutcomeOf(*provider, 3000), R"(value:{"subscriptionId":9})");
    try {
        // Called directly because diagnosisOutcomeOf always sends topic/subscribe. No timeout is
        // passed, so the default argument is in use here.
        provider->sendCommand("subscription/read", parseJson(R"({"subscriptionId":9})"));
        // ADD_FAILURE records the failure without throwing, so the handler below cannot mistake it
        // for the expected exception.
        ADD_FAILURE() << "an error reply returned";
    } catch (const std::runtime_error& e) {
        // Only the message of the error reply reaches the caller; the code "not_found" is not part
        // of the text.
        EXPECT_STREQ(e.what(), "no such subscription");
    }
    EXPECT_THROW(provider->sendCommand("subscription/unsubscribe", Json::Value(), 20), ConnectionTimeOutException);
    // Subscribe, read and the unanswered unsubscribe make three: a command that times out has
    // still been sent. The assert also guards the index below.
    ASSERT_EQ(robot.requests().size(), 3u);
    EXPECT_EQ(compactJson(robot.requests()[0]["args"]), R"({"args":{"topic":"t"},"command":"topic/subscribe"})");
}

} // namespace
} // namespace vemo::robot_platforms
