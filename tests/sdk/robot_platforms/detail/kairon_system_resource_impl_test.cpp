/*
 * Checks that calls on the system resource feature turn into the right robot commands, and that
 * replies and failures come back as values or SDK exceptions. The fixture tests use a scripted
 * client that answers by command word and logs what it was asked: a test scripts a reply, makes
 * the call, then reads the log. The log grows for as long as a test runs, so call counts include
 * the earlier steps of that test. The last test sends such calls through a TCP client to a fake
 * robot instead, which covers the path over the wire.
 */
#include "robot_platforms/detail/kairon_system_resource_impl.h"

#include "robot_platforms/sdk_exceptions.h"
#include "sdk/robot_platforms/detail/system_resource_fixtures.h"
#include "support/connected_client.h"
#include "support/fake_robot.h"
#include "support/json_text.h"
#include "support/scripted_client.h"
#include "support/temp_folder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::FakeRobot;
using pilotdeck::test::parseJson;
using pilotdeck::test::quietSettings;
using pilotdeck::test::ScriptedClient;
using namespace std::chrono_literals;
namespace sr = features::system_resource;

// Turns a result into text so that one table can hold expected values of different types. The bool
// branch exists because std::to_string(true) gives "1", not "true"; a floating-point value gets
// six decimals, so 1.25 becomes "1.250000".
template <typename T>
std::string resourceText(T value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else
        return std::to_string(value);
}

struct FeatureFixture : ::testing::Test {
    // Must stay declared before the feature, whose initializer passes this client on; members are
    // initialized in declaration order. GoogleTest builds a new fixture for each test, so scripts
    // and logged calls do not carry over between tests.
    boost::shared_ptr<ScriptedClient> client = boost::make_shared<ScriptedClient>();
    boost::shared_ptr<KaironSystemResourceImpl> feature =
        boost::make_shared<KaironSystemResourceImpl>(client, quietSettings());
};

// One row of the operation table: a call on the feature, the command word and arguments it must
// send, the scripted reply, and the text the call must produce. Arguments and reply are JSON text;
// calls that return nothing produce "done", so for them only the request and the absence of an
// exception are checked.
struct OperationCase {
    const char* name;
    std::function<std::string(KaironSystemResourceImpl&)> call;
    const char* word;
    const char* args;
    const char* reply;
    const char* result;
};

TEST_F(FeatureFixture, each_operation_sends_its_request_with_its_arguments_and_returns_the_answer)
{
    using F = KaironSystemResourceImpl;
    // Several getters share "getsystemresource" and differ only in the field they pick.
    // Temperatures arrive in tenths and are cut toward zero: 255 gives 25 and -15 gives -1, where
    // rounding down would give -2. The three heartbeat operations also share a word and are told
    // apart by "operation"; the number 7 returned by the start is what refresh and stop send back
    // as "token". Clearing health sends the bare number 17, not an object. The robot config update
    // expects "false", which shows that a negative answer is returned and not turned into an
    // exception.
    const OperationCase cases[] = {
        {"battery", [](F& f) { return resourceText(f.getBatteryPercentage()); }, "getsystemresource", "null",
         R"({"battery_percentage":80,"board_temperature10":255,"is_charging":true,"dcin_connected":false})", "80"},
        {"charging", [](F& f) { return resourceText(f.getBatteryIsCharging()); }, "getsystemresource", "null",
         R"({"is_charging":true})", "true"},
        {"dc", [](F& f) { return resourceText(f.getDcIsConnected()); }, "getsystemresource", "null",
         R"({"dcin_connected":true})", "true"},
        {"temperature in whole degrees", [](F& f) { return resourceText(f.getBoardTemperature()); }, "getsystemresource",
         "null", R"({"board_temperature10":255})", "25"},
        {"temperature below zero truncates", [](F& f) { return resourceText(f.getBoardTemperature()); },
         "getsystemresource", "null", R"({"board_temperature10":-15})", "-1"},
        {"power status", [](F& f) { return resourceText(f.getPowerStatus().batteryPercentage); }, "getpowerstatus", "null",
         R"({"batteryPercentage":55,"dockingStatus":"on_dock"})", "55"},
        {"wake up", [](F& f) { f.wakeUp(); return "done"; }, "wakeup", "null", "true", "done"},
        {"hibernate", [](F& f) { f.hibernate(); return "done"; }, "hibernate", "null", "true", "done"},
        {"kdk version drops the timestamp", [](F& f) { return f.getKdkVersion(); }, "getkdkversion", "null",
         R"({"timestamp":12,"kdk_version":"4.3.0"})", "4.3.0"},
        {"laser scan", [](F& f) { return resourceText(f.getLaserScan().getTimestamp()); }, "getlaserscan", "null",
         R"({"laser_points":"","timestamp":3})", "3"},
        {"restart", [](F& f) { return resourceText(f.restartModule(sr::RestartMode(2))); }, "restartmodule",
         R"({"restartMode":2})", "true", "true"},
        {"set parameter", [](F& f) { return resourceText(f.setSystemParameter("base.speed", "0.5")); },
         "setsystemparameter", R"({"param":"base.speed","value":"0.5"})", "true", "true"},
        {"get parameter", [](F& f) { return f.getSystemParameter("base.speed"); }, "getsystemparameter",
         R"({"param":"base.speed"})", R"("0.7")", "0.7"},
        {"shut down navcore", [](F& f) { return resourceText(f.shutdownNavcore(core::NavcoreShutdownParam{5, 6, true})); },
         "shutdownnavcore",
         R"({"navcore_shutdown_param":{"resetShutdownRestartTimeInterval":true,"restartTimeIntervalMinute":5,
             "shutdownTimeIntervalMinute":6}})", "true", "true"},
        {"imu thresholds", [](F& f) { return resourceText(f.getImuThreshTestData().thresh); }, "getimuthreshtesth",
         "null", R"({"thresh":4})", "4"},
        {"imu raw", [](F& f) { return resourceText(f.getImuRawData().acc_z); }, "getimurawdata", "null",
         R"({"acc_z":100})", "100"},
        {"device info", [](F& f) { return f.getDeviceInfo().deviceID(); }, "getdeviceinfo", "null",
         R"({"deviceID":"D1"})", "D1"},
        {"calibration", [](F& f) { f.startCalibration(sr::CalibrationType(2)); return "done"; },
         "startcalibration", R"({"calibration_type":2})", "true", "done"},
        {"health", [](F& f) { return resourceText(f.getRobotHealth().hasError); }, "getrobothealth", "null",
         R"({"hasError":true,"baseError":[]})", "true"},
        {"clear health", [](F& f) { f.clearRobotHealth(17); return "done"; }, "clearrobothealth", "17", "true",
         "done"},
        {"network", [](F& f) { return resourceText(f.configNetwork(sr::NetworkMode(2), {{"ssid", "lab"}, {"psk", "s"}})); },
         "confignetwork", R"({"networkmode":2,"option":{"psk":"s","ssid":"lab"}})", "true", "true"},
        {"network status", [](F& f) { return f.getNetworkStatus().status.at("ip"); }, "getnetworkstatus", "null",
         R"({"networkstatus":{"ip":"10.0.0.2"}})", "10.0.0.2"},
        {"heartbeat start", [](F& f) { return resourceText(f.startHeartbeat(5000)); }, "heartbeat",
         R"({"operation":"start","timeout":5000})", "7", "7"},
        {"heartbeat refresh", [](F& f) { f.refreshHeartbeat(7); return "done"; }, "heartbeat",
         R"({"operation":"refresh","token":7})", "true", "done"},
        {"heartbeat stop", [](F& f) { f.stopHeartbeat(7); return "done"; }, "heartbeat",
         R"({"operation":"stop","token":7})", "true", "done"},
        {"binary config", [](F& f) { return f.getBinaryConfig(); }, "getbinaryconfig", "null", R"("bin")", "bin"},
        {"robot config", [](F& f) { return f.getRobotConfig(); }, "getrobotconfig", "null", R"("{}")", "{}"},
        {"update binary config", [](F& f) { return resourceText(f.updateBinaryConfig(parseJson(R"({"a":1})"))); },
         "updatebinaryconfig", R"({"config_to_update":{"a":1}})", "true", "true"},
        {"update robot config", [](F& f) { return resourceText(f.updateRobotConfig(parseJson(R"({"b":2})"))); },
         "updaterobotconfig", R"({"custom_config":{"b":2}})", "false", "false"},
        {"firmware", [](F& f) { f.startFwUpgrade({1, 2, 3}); return "done"; }, "startfwupgrade",
         R"({"binary":"UkxFgX8DAAAAAQID"})", "true", "done"},
        {"internal event", [](F& f) { f.sendInternalEvent({5, parseJson(R"({"a":1})")}); return "done"; },
         "sendinternalevent", R"({"args":{"a":1},"internal_event":5})", "true", "done"},
        {"audit logs", [](F& f) { return f.getOperationAuditLogs().at(0).content; }, "getoperationauditlogs", "null",
         R"([{"timestamp":1,"peer_ip":"1.2.3.4","content":"login"}])", "login"},
        {"camera image", [](F& f) { return resourceText(f.getCameraImage(core::CameraType(1)).size()); },
         "getcameraimage", R"({"camera_type":1})", R"("UkxFgX8DAAAAAQID")", "3"},
        {"obstacle distance", [](F& f) { return std::to_string(f.getDynamicObstacleDistance()); },
         "getdynamicobstacledistance", "null", "1.25", "1.250000"},
        {"tweak begin", [](F& f) { return resourceText(static_cast<int>(f.beginLidarAutoTweak())); }, "beginlidarautotweak", "null",
         "2", "2"},
        {"tweak status", [](F& f) { return resourceText(static_cast<int>(f.getLidarAutoTweakStatus())); }, "getlidarautotweakstatus",
         "null", "3", "3"},
        {"tweak accept", [](F& f) { return resourceText(f.acceptLidarTweakResult()); }, "acceptlidartweakresult", "null",
         "true", "true"},
        {"tweak reset", [](F& f) { f.resetLidarTweakResult(); return "done"; }, "resetlidartweakresult", "null",
         "true", "done"},
        {"tweak cancel", [](F& f) { f.cancelLidarTweak(); return "done"; }, "cancellidartweak", "null", "true",
         "done"},
        {"masked sensors", [](F& f) { return resourceText(f.getDisabledSensorsMaskData().at(0).id); },
         "getdisabledsensorsmaskdata", "null", R"([{"id":4,"isAlways":true}])", "4"},
        {"mask sensors", [](F& f) { return resourceText(f.setSensorsMaskCtrlData({{7, false, true}})); },
         "setsensorsmaskctrldata", R"({"mask_ctrl_data":[{"id":7,"isAlways":false,"isEnabled":true}]})", "true",
         "true"},
        {"sensor brief", [](F& f) { return resourceText(f.getSensorsBriefInfo().at(0).id); }, "getsensorsbriefinfo", "null",
         R"([{"id":9}])", "9"},
    };
    for (const OperationCase& c : cases) {
        // Adds the row's name to failures reported in this pass of the loop; without it they would
        // all point at the same few lines.
        SCOPED_TRACE(c.name);
        // Scripting a word again has to replace its earlier reply, because rows with the same word
        // need different answers.
        client->on(c.word, ScriptedClient::reply(parseJson(c.reply)));
        // The log still holds the calls of the earlier rows, so the check below looks at the
        // growth: exactly one request per operation.
        const std::size_t before = client->calls().size();
        EXPECT_EQ(c.call(*feature), c.result);
        // An ASSERT, since the next lines read the last log entry and would otherwise look at an
        // older row's call, or at nothing at all. A failure here ends the whole test, including
        // the rows still to come.
        ASSERT_EQ(client->calls().size(), before + 1);
        EXPECT_EQ(client->calls().back().word, c.word);
        // Both sides pass through compactJson, so line breaks and indentation in the table's JSON
        // do not count as differences.
        EXPECT_EQ(compactJson(client->calls().back().args), compactJson(c.args));
    }
}

// Separates what the feature answers by itself from what needs the robot. Before start() nothing
// may be sent, not even for the clock conversion.
TEST_F(FeatureFixture, identity_operations_send_nothing_and_only_the_clock_talks_once_started)
{
    EXPECT_EQ(feature->getId(), "vemo.features.system_resource");
    EXPECT_EQ(feature->getDescription(), "System resource of robots");
    EXPECT_EQ(feature->getVersion(), core::FeatureVersion{});
    // With no measurement yet the time comes back unchanged, even a negative one, and
    // isRobotTimeValid() is what tells the caller that it is not a real robot time.
    EXPECT_EQ(feature->toRobotTime(-5), -5);
    EXPECT_FALSE(feature->isRobotTimeValid());
    EXPECT_TRUE(client->calls().empty());
    // start() wakes the clock, which may measure before stop() ends it.
    EXPECT_TRUE(feature->start());
    EXPECT_TRUE(feature->stop());
    // Stopping a feature that is already stopped must succeed as well, so callers need not track
    // its state.
    EXPECT_TRUE(feature->stop());
    // How many measurements fit between start and stop depends on timing, so the count is left
    // open and only the command word is checked; an empty log passes too.
    for (const auto& call : client->calls())
        EXPECT_EQ(call.word, "heartbeat");
}

// The feature asks for the detailed power status first and builds one from the summary only if the
// robot does not know that command. Other errors must reach the caller, or a real failure would
// look like a status with unknown fields.
TEST_F(FeatureFixture, power_status_falls_back_to_the_summary_only_for_an_unsupported_command)
{
    // The reply includes "on_dock":true on purpose for the checks below: the summary supplies the
    // two flags and the percentage, while docking status, sleep mode and power stage still come
    // out as unknown.
    client->on("getsystemresource", ScriptedClient::reply(parseJson(
        R"({"battery_percentage":42,"is_charging":true,"dcin_connected":true,"on_dock":true})")));
    const sr::PowerStatus status = feature->getPowerStatus();  // "getpowerstatus" is unscripted: unsupported
    EXPECT_TRUE(status.isDCConnected);
    EXPECT_TRUE(status.isCharging);
    EXPECT_EQ(status.batteryPercentage, 42);
    EXPECT_EQ(status.dockingStatus, sr::DockingStatus::unknown);
    EXPECT_EQ(status.sleepMode, sr::SleepMode::unknown);
    EXPECT_EQ(status.powerStage, sr::PowerStage::unknown);
    // The order matters as well as the count: the detailed command is tried first, then the
    // summary. The ASSERT protects the two indexed reads that follow.
    ASSERT_EQ(client->calls().size(), 2u);
    EXPECT_EQ(client->calls()[0].word, "getpowerstatus");
    EXPECT_EQ(client->calls()[1].word, "getsystemresource");

    // The summary is still scripted with a good reply, so a wrong fallback would succeed here. The
    // exception and a total of 3, the 2 earlier calls plus this one, show that it was not asked
    // for.
    client->on("getpowerstatus", ScriptedClient::fail(12));
    EXPECT_THROW(feature->getPowerStatus(), OperationFailException);
    EXPECT_EQ(client->calls().size(), 3u);

    // Now both commands fail, and the caller must get an exception, not a status filled with
    // defaults.
    client->on("getpowerstatus", ScriptedClient::fail(7));
    client->on("getsystemresource", ScriptedClient::fail(3));
    EXPECT_THROW(feature->getPowerStatus(), ConnectionLostException);
}

TEST_F(FeatureFixture, robot_errors_and_silence_leave_as_sdk_exceptions)
{
    // The failure is delivered on another thread, yet the exception has to be thrown in the thread
    // that made the call.
    client->on("getrobotconfig", ScriptedClient::fail(404, ScriptedClient::Delivery::OtherThread));
    EXPECT_THROW(feature->getRobotConfig(), HttpNotFoundException);
    // A reply is scripted but never delivered, so only the time-out can end the wait.
    client->on("hibernate", ScriptedClient::reply(true, ScriptedClient::Delivery::Never));
    // Written out instead of EXPECT_THROW because the message is checked too. A normal return is
    // recorded by ADD_FAILURE, and an exception of another type leaves the test and fails it.
    try {
        feature->hibernate();
        ADD_FAILURE() << "no time-out";
    } catch (const ConnectionTimeOutException& e) {
        EXPECT_EQ(e.message(), "connection timeout");
    }
}

TEST_F(FeatureFixture, user_bus_message_checks_its_buffers_before_and_after_the_request)
{
    const uint8_t bytes[] = {1, 2, 3};
    // The 9 is a marker that shows whether a call touched the output buffer.
    std::vector<uint8_t> answer{9};
    // Gives either the result as text or the message of the exception, so successes and failures
    // can be compared in the same way. The output goes to the shared answer vector, which keeps
    // its content from one call to the next.
    const auto message = [&](const uint8_t* payload, std::size_t size) -> std::string {
        try {
            return resourceText(feature->sendAndRecvUserDefinedCbusMessage(payload, size, answer));
        } catch (const system::detail::ExceptionBase& e) {
            return e.message();
        }
    };
    // Pointer and size are both wrong here, and the complaint is about the pointer, so that check
    // comes first. The next call has a valid pointer and reaches the size check.
    EXPECT_EQ(message(nullptr, 0), "payload: null pointer");
    EXPECT_EQ(message(bytes, 0), "payloadsize: wrong size");
    EXPECT_TRUE(client->calls().empty());
    // A call refused for its arguments leaves the caller's buffer alone; the marker is still
    // there.
    EXPECT_EQ(answer, std::vector<uint8_t>{9});

    // This time the request does go out and the response is what gets refused. The result 4 is not
    // returned, and the buffer is cleared so that old bytes cannot be taken for an answer.
    client->on("sendandrecvuserdefinedcbusmessage", ScriptedClient::reply(parseJson(R"({"payload":"","result":4})")));
    EXPECT_EQ(message(bytes, 3), "empty response payload");
    EXPECT_TRUE(answer.empty());
    EXPECT_EQ(compactJson(client->calls().back().args), compactJson(R"({"payload":"UkxFgX8DAAAAAQID"})"));

    client->on("sendandrecvuserdefinedcbusmessage",
               ScriptedClient::reply(parseJson(R"({"payload":"UkxFgX8DAAAAAQID","result":4})")));
    // The payload text in this reply equals the text sent for bytes 1, 2, 3, and it comes back as
    // those bytes, so both directions use the same encoding.
    EXPECT_EQ(message(bytes, 3), "4");
    EXPECT_EQ(answer, (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(FeatureFixture, firmware_that_is_empty_or_cannot_be_read_whole_is_refused_before_sending)
{
    pilotdeck::test::TempFolder folder;
    // Opening the stream is enough to create the file. Both streams here are temporaries, closed
    // at the end of their statement, so the files are complete before the feature reads them.
    std::ofstream(folder.file("empty.bin"), std::ios::binary).flush();
    std::ofstream(folder.file("image.bin"), std::ios::binary) << "\x01\x02\x03";
    // Bad firmware input is reported as an argument error whether it comes as bytes or as a path.
    // The log is checked after all four attempts, so none of them may have reached the robot.
    EXPECT_THROW(feature->startFwUpgrade({}), InvalidArgumentsException);
    EXPECT_THROW(feature->startFwUpgradeFromFile(folder.file("missing.bin")), InvalidArgumentsException);
    EXPECT_THROW(feature->startFwUpgradeFromFile(folder.file("empty.bin")), InvalidArgumentsException);
    EXPECT_THROW(feature->startFwUpgradeFromFile(folder.path()), InvalidArgumentsException);  // a folder
    EXPECT_TRUE(client->calls().empty());

    client->on("startfwupgrade", ScriptedClient::reply(true));
    // The file holds bytes 1, 2, 3 and must give the same request as the firmware row of the
    // table, which passes those bytes directly.
    feature->startFwUpgradeFromFile(folder.file("image.bin"));
    ASSERT_EQ(client->calls().size(), 1u);
    EXPECT_EQ(compactJson(client->calls()[0].args), compactJson(R"({"binary":"UkxFgX8DAAAAAQID"})"));
}

// The summary getters and the power fallback over the TCP client and a robot.
TEST(KaironSystemResourceOverTcp, power_fallback_and_summary_go_over_the_wire)
{
    // Declared before the feature so that it is destroyed after it, and the connection has its
    // peer until the end.
    FakeRobot robot;
    // The code is 0 here, so the refusal is carried by the "codestr" word, and that word has to
    // trigger the fallback.
    robot.on("getpowerstatus", FakeRobot::reply(parseJson(R"({"code":0,"codestr":"unsupported_command"})")));
    robot.on("getsystemresource", FakeRobot::reply(parseJson(
        R"({"battery_percentage":61,"board_temperature10":457,"is_charging":false,"dcin_connected":true})")));
    KaironSystemResourceImpl feature(pilotdeck::test::connectedClient(robot), quietSettings());
    // 457 tenths are cut to 45, not rounded to 46.
    EXPECT_EQ(feature.getBoardTemperature(), 45);
    const sr::PowerStatus status = feature.getPowerStatus();
    EXPECT_EQ(status.batteryPercentage, 61);
    EXPECT_TRUE(status.isDCConnected);
    // The temperature takes one request and the power status two, the refused command and then the
    // summary, which makes 3. The refused one is therefore at index 1.
    ASSERT_TRUE(robot.waitForRequests(3, 5s));
    EXPECT_EQ(robot.requests()[1]["command"].asString(), "getpowerstatus");
}

} // namespace
} // namespace vemo::robot_platforms::detail
