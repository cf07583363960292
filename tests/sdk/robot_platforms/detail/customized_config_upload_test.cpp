/*
 * Checks how a configuration file is uploaded to the robot's configuration service, and when
 * nothing may be sent at all. The fixture joins a local fake robot, a scripted client that
 * supplies the host, and the feature under test, whose settings carry the fake's port. A test
 * writes a file, scripts the fake's answer and calls updateCustomizedConfig. It then checks the
 * returned flag and what the fake recorded, which tells a refusal from a request that failed.
 */
#include "robot_platforms/detail/kairon_system_resource_impl.h"

#include "support/fake_rest_robot.h"
#include "support/scripted_client.h"
#include "support/source_log_capture.h"
#include "support/temp_folder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::FakeRestRobot;
using pilotdeck::test::ScriptedClient;
using namespace std::chrono_literals;

constexpr const char* servicePath = "/service/system/vexel/config";
// Holds both required parts, a comment that strict JSON would not allow, and one key that must not
// be sent on.
constexpr const char* goodConfig =
    R"({"base_user_cfg": {"speed": 0.5, "wifi_psk": "s3cret"}, /* comments are allowed */
        "kairon_customized_cfg": [1, "two"], "ignored": true})";

struct UploadFixture : ::testing::Test {
    FakeRestRobot robot;
    boost::shared_ptr<ScriptedClient> client = boost::make_shared<ScriptedClient>();
    boost::shared_ptr<KaironSystemResourceImpl> feature;
    pilotdeck::test::TempFolder folder;

    UploadFixture()
    {
        client->setHost("127.0.0.1");
        KaironSystemResourceSettings settings;
        settings.configServicePort = robot.port();
        feature = boost::make_shared<KaironSystemResourceImpl>(client, settings);
    }
    std::string file(const std::string& content, const std::string& name = "config.json")
    {
        // The temporary stream closes at the end of this statement, so the content is written out
        // before the path is returned; binary mode keeps the bytes unchanged.
        std::ofstream(folder.file(name), std::ios::binary) << content;
        return folder.file(name);
    }
};

TEST_F(UploadFixture, configuration_goes_out_as_one_put_of_both_parts_and_only_2xx_counts)
{
    const std::string path = file(goodConfig);
    struct Case {
        int status;
        bool uploaded;
    } const cases[] = {{200, true}, {201, true}, {404, false}, {500, false}, {302, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        robot.on("PUT", servicePath, FakeRestRobot::reply(c.status, "{}"));
        EXPECT_EQ(feature->updateCustomizedConfig(path), c.uploaded);
    }
    const auto requests = robot.requests();
    // Five calls, five requests: a failing status causes no second attempt.
    ASSERT_EQ(requests.size(), 5u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "PUT");
        EXPECT_EQ(request.target, servicePath);
        // base_user_cfg moves to base.user and kairon_customized_cfg to kairond; comparing text
        // also fixes the key order and the final newline.
        EXPECT_EQ(request.body,
                  R"({"base":{"user":{"speed":0.5,"wifi_psk":"s3cret"}},"kairond":[1,"two"]})"
                  "\n");
    }
}

TEST_F(UploadFixture, a_redirect_is_not_followed)
{
    // A 307 keeps the method, so a client that followed it would PUT to /elsewhere, get 200 and
    // return true.
    robot.on("PUT", servicePath, FakeRestRobot::redirect(307, "/elsewhere"));
    robot.on("PUT", "/elsewhere", FakeRestRobot::reply(200));
    EXPECT_FALSE(feature->updateCustomizedConfig(file(goodConfig)));
    EXPECT_EQ(robot.requestCount(), 1u);
}

TEST_F(UploadFixture, a_byte_order_mark_is_skipped)
{
    robot.on("PUT", servicePath, FakeRestRobot::reply(200));
    EXPECT_TRUE(feature->updateCustomizedConfig(file("\xEF\xBB\xBF" + std::string(goodConfig))));
}

TEST_F(UploadFixture, files_that_are_no_usable_configuration_send_nothing)
{
    robot.on("PUT", servicePath, FakeRestRobot::reply(200));
    const char* const contents[] = {
        R"({"base_user_cfg": {}})",                           // one part only
        R"({"kairon_customized_cfg": {}})",
        R"({"base_user_cfg": {}, "kairon_customized_cfg": )",  // cut off
        R"([{"base_user_cfg": {}, "kairon_customized_cfg": {}}])",  // no object at the top
        "\"base_user_cfg kairon_customized_cfg\"",
        "",
        "\xEF\xBB",
    };
    int index = 0;
    // The running index gives each content its own file, "0" to "6".
    for (const char* content : contents)
        EXPECT_FALSE(feature->updateCustomizedConfig(file(content, std::to_string(index++)))) << content;
    EXPECT_FALSE(feature->updateCustomizedConfig(folder.file("missing.json")));
    EXPECT_EQ(robot.requestCount(), 0u);
}

TEST_F(UploadFixture, a_host_text_that_could_name_another_host_or_path_sends_nothing)
{
    robot.on("PUT", servicePath, FakeRestRobot::reply(200));
    robot.onOther(FakeRestRobot::reply(200));
    const std::string path = file(goodConfig);
    for (const char* host : {"127.0.0.1@10.0.0.9", "10.0.0.9#127.0.0.1", "127.0.0.1/other?", "127.0.0.1:8080",
                             "http://127.0.0.1", "127.0.0.1 ", ""}) {
        // Set after the feature was built, so the host has to be read from the shared client at
        // upload time.
        client->setHost(host);
        EXPECT_FALSE(feature->updateCustomizedConfig(path)) << host;
    }
    EXPECT_EQ(robot.requestCount(), 0u);
}

TEST_F(UploadFixture, the_configuration_never_reaches_the_log)
{
    pilotdeck::test::SourceLogCapture connection("vemo.robot_platforms.detail.KaironHttpsConnection");
    pilotdeck::test::SourceLogCapture transport("vemo.system.util.HttpsClient");
    // The answer repeats the secret, so logging either the request body or the reply body would
    // show it.
    robot.on("PUT", servicePath, FakeRestRobot::reply(500, R"({"echo":"s3cret"})"));
    EXPECT_FALSE(feature->updateCustomizedConfig(file(goodConfig)));
    // Finding the path shows that this capture receives the connection's log, so the missing
    // secret is not just an empty log.
    EXPECT_TRUE(connection.contains(servicePath));
    EXPECT_FALSE(connection.contains("s3cret"));
    EXPECT_FALSE(transport.contains("s3cret"));
}

} // namespace
} // namespace vemo::robot_platforms::detail
