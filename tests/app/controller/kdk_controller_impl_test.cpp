/*
 * Runs a KdkControllerImpl against scripted robots on the loopback address and checks what a
 * caller can observe: connect results, state, health word, cached robot data, signals and log
 * lines. The usual order is to script the robot with answerConnectRequests, replace single answers
 * where a test needs another reply or silence, connect, and then disconnect. The attempt runs on
 * the controller's work thread, so tests synchronise through futures, log lines or requests that
 * have reached the robot before they act. Objects that the robot or work thread refers to must
 * outlive it, which makes the order of declarations in a test matter.
 */
#include "controller/kdk_controller_impl.h"

#include "app/controller/controller_signal_recorder.h"
#include "app/controller/expires_within.h"
#include "controller/kairon_tcp_client_factory.h"
#include "features/system_resource/device_info.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/connect_replies.h"
#include "support/default_log_capture.h"
#include "support/fake_robot.h"
#include "support/json_text.h"
#include "support/silent_listener.h"
#include "system/util/log_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using pilotdeck::test::DefaultLogCapture;
using pilotdeck::test::expiresWithin;
using pilotdeck::test::answerConnectRequests;
using pilotdeck::test::FakeRobot;
using pilotdeck::test::SilentListener;
using std::chrono::milliseconds;

// Source names used to pick lines out of the captured log. Several tests compare the full list of
// lines from a source, so a line added or reworded there changes their expected lists.
const char* const kdkLog = "vemo.robot_platforms.kairon.ctrl.KdkControllerImpl";
const char* const workLog = "Controller.work_thread";
const char* const connectLog = "Controller.connectAndInit_";

// For the waits a test means to run out. A robot that answers gets the usual
// waits: they end at its answer, and on a loaded machine the connect alone
// can take longer than this.
constexpr milliseconds expiringWait{300};

std::shared_ptr<KdkControllerImpl> makeController(ControllerOptions options = {})
{
    // Controller::create returns the base type; the cast gives null if it built something other
    // than a KdkControllerImpl.
    return std::dynamic_pointer_cast<KdkControllerImpl>(Controller::create(std::move(options)));
}

// A bounded wait turns a connect that hangs into a failed check instead of a blocked test run.
template <typename T>
bool readyWithin(const boost::shared_future<T>& future, std::chrono::seconds wait = std::chrono::seconds(10))
{
    // Validity comes first because waiting on an empty boost future throws. The controller hands
    // out boost futures, so the wait is carried over from std::chrono as a count of whole seconds.
    return future.valid() && future.wait_for(boost::chrono::seconds(wait.count())) == boost::future_status::ready;
}

Controller::AsyncConnectResult connectTo(Controller& controller, uint16_t port)
{
    const auto result = controller.asyncConnect("127.0.0.1", port);
    if (!readyWithin(result)) {
        // ADD_FAILURE records the failure and lets the function go on, which it must, since it
        // returns a value. Code -1 matches none of the codes the tests expect (0, 1 and 2), so the
        // caller's own check fails too.
        ADD_FAILURE() << "no connect result";
        return {-1, "no connect result"};
    }
    return result.get();
}

// Success, or the attempt's message.
testing::AssertionResult connects(Controller& controller, uint16_t port)
{
    const auto result = connectTo(controller, port);
    if (result.code == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "code " << result.code << ": " << result.message;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned. An empty prefix matches any text, which the case table below uses for a
    // successful connect.
    return text.rfind(prefix, 0) == 0;
}

// Polls the log until the line shows up (the work thread logs it on its own).
bool waitForLine(DefaultLogCapture& log, const std::string& source, const std::string& line)
{
    // Running out of time returns false and leaves it to the caller to fail the test. The line has
    // to match in full, not in part.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto texts = log.textsFrom(source);
        if (std::find(texts.begin(), texts.end(), line) != texts.end())
            return true;
        std::this_thread::sleep_for(milliseconds(5));
    }
    return false;
}

TEST(KdkControllerImpl, unconnected_controller_sends_nothing_and_disconnects_at_once)
{
    DefaultLogCapture log;
    const auto controller = makeController();
    EXPECT_FALSE(controller->getPlatformClient());
    EXPECT_FALSE(controller->getKdkVersion().valid());
    EXPECT_FALSE(controller->getDeviceInfo().valid());
    controller->disconnect();
    // Comparing the whole list shows that no cleanup ran between the two lines, unlike after a
    // connection. The state likewise stays idle and does not become disconnected.
    EXPECT_EQ(log.textsFrom(kdkLog), (std::vector<std::string>{"begin disconnect", "disconnect end."}));
    EXPECT_EQ(controller->state(), ControllerState::idle);
}

TEST(KdkControllerImpl, connect_attempt_reports_its_outcome_and_ends_in_a_final_state)
{
    FakeRobot robot;
    answerConnectRequests(robot);
    SilentListener silent;
    // An empty messageStart and messagePart match any message, so the successful case puts no
    // condition on its text.
    struct Case {
        const char* label;
        uint16_t port;
        int32_t code;
        const char* messageStart;
        const char* messagePart;
        ControllerState state;
        uint32_t health;
        std::vector<std::string> events;
        ConnectionFailure failure;
    };
    // The two failing cases share code 1, the final state and the health word. What tells them
    // apart is the failure value and the message, so a caller who needs the cause has to look
    // there.
    const Case cases[] = {
        {"robot answers", robot.port(), 0, "", "", ControllerState::connected, 0, {}, ConnectionFailure::unknown},
        {"port refused", FakeRobot::unusedPort(), 1, "Connect closed by the server : ", "Connection refused",
         ControllerState::disconnected, Controller::HealthStatusDisconnected,
         {"health 0 -> 0x80000008 (state 1)"}, ConnectionFailure::nothingListening},
        {"listener never answers", silent.port(), 1, "ExceptionBase in controller thread : ", "connection timeout",
         ControllerState::disconnected, Controller::HealthStatusDisconnected,
         {"health 0 -> 0x80000008 (state 1)"}, ConnectionFailure::noAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ControllerOptions options;
        // With a deadline of 300 ms the silent case ends well inside the 3 s bound that is checked
        // for each case below.
        if (c.port == silent.port())
            options.connectDeadline = expiringWait;
        const auto controller = makeController(options);
        // The recorder is attached before the connect so that signals sent during the attempt are
        // caught.
        ControllerSignalRecorder recorder(*controller);
        const auto start = std::chrono::steady_clock::now();
        const auto result = connectTo(*controller, c.port);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_EQ(result.code, c.code);
        EXPECT_TRUE(startsWith(result.message, c.messageStart)) << result.message;
        EXPECT_NE(result.message.find(c.messagePart), std::string::npos) << result.message;
        // The casts make a mismatch print as two plain numbers.
        EXPECT_EQ(static_cast<int>(result.failure), static_cast<int>(c.failure));
        EXPECT_EQ(controller->state(), c.state);
        EXPECT_EQ(controller->isConnected(), c.code == 0);
        EXPECT_EQ(controller->getHealthStatus(), c.health);
        // The whole list is compared: a failed attempt signals one health change and no
        // "disconnected", and a successful one signals nothing.
        EXPECT_EQ(recorder.events(), c.events);
        // A failed attempt leaves nothing to send through.
        EXPECT_EQ(controller->getKdkVersion().valid(), c.code == 0);
        EXPECT_EQ(static_cast<bool>(controller->getPlatformClient()), c.code == 0);
        controller->disconnect();
    }
}

TEST(KdkControllerImpl, connect_stores_the_device_information_of_the_robot)
{
    DefaultLogCapture log;
    FakeRobot robot;
    answerConnectRequests(robot);
    const auto controller = makeController();
    ASSERT_TRUE(connects(*controller, robot.port()));
    ControllerDeviceInfo info;
    controller->getCachedDeviceInfo(info);
    EXPECT_EQ(info.host, "127.0.0.1");
    EXPECT_EQ(info.port, robot.port());
    // The text is kept whole, suffix included, beside the separate fields: "3.1.0-rtm" goes with
    // major 3, minor 1 and a set RTM flag.
    EXPECT_EQ(info.kdkVersion, "3.1.0-rtm");
    EXPECT_EQ(info.kdkMajorVersion, 3);
    EXPECT_EQ(info.kdkMinorVersion, 1);
    EXPECT_TRUE(info.isRtmVersion);
    EXPECT_EQ(info.sdkVersion, "4.3.0_dev");
    EXPECT_EQ(info.robotId, "SN-0042");
    EXPECT_EQ(log.textsFrom(connectLog), (std::vector<std::string>{"get SDK/KDK Version. kdk version:3.1.0-rtm",
                                                                     "connect and init OK."}));
    controller->disconnect();
}

// A document the robot does not give while connecting is cached as null, not
// kept from the last connection; why is logged at the level it deserves.
struct CachedDocument {
    // The request word under which the fake robot looks up its reply; operation is the name the
    // controller logs for the same request.
    const char* word;
    const char* operation;
    const char* parseMessage;
    // A pointer to the const getter, so that one test body can read either cache.
    void (ControllerImpl::*cached)(Json::Value&) const;
};

TEST(KdkControllerImpl, a_configuration_document_the_robot_does_not_give_replaces_the_cached_one_with_null)
{
    using namespace system::util;
    // Both documents go through the same failures, which gives 2 x 4 = 8 runs, each with its own
    // robot and controller.
    const CachedDocument documents[] = {
        {"getbinaryconfig", "getBinaryConfig", "failed to parse binary config: ",
         &ControllerImpl::getCachedBinaryConfig},
        {"getrobotfeaturesinfo", "getRobotFeaturesInfo", "failed to parse json string of robot features info: ",
         &ControllerImpl::getCachedRobotFeaturesInfo},
    };
    // The expected line is a function because its text depends on the document: the parse message
    // in one case, the operation name in another.
    const struct {
        const char* label;
        FakeRobot::Responder reply;
        // The warning or error logged, as "<level> <start of the text>"; empty: none.
        std::function<std::string(const CachedDocument&)> line;
    } failures[] = {
        {"text that is not JSON", FakeRobot::reply(Json::Value("{oops")),
         [](const CachedDocument& d) { return std::to_string(LOG_LEVEL_ERROR) + " " + d.parseMessage; }},
        {"unsupported", FakeRobot::unsupported(),
         [](const CachedDocument& d) {
             return std::to_string(LOG_LEVEL_WARN) + " unsupported by the robot: " + d.operation;
         }},
        {"a result that is not text", FakeRobot::reply(pilotdeck::test::parseJson("[1]")),
         [](const CachedDocument&) { return std::to_string(LOG_LEVEL_ERROR) + " ExceptionBase: "; }},
        // Waits out the usual wait: the answered documents beside it must not miss a shorter one.
        {"no answer", FakeRobot::never(), [](const CachedDocument&) { return std::string(); }},
    };
    for (const CachedDocument& document : documents) {
        for (const auto& failure : failures) {
            SCOPED_TRACE(std::string(document.word) + ", " + failure.label);
            FakeRobot robot;
            answerConnectRequests(robot);
            // Both documents get a good reply here and only one is replaced later, so the other
            // adds no warning to the lines counted below. The reply is a string that holds JSON
            // text, not a JSON object; a result of another type is one of the failures above.
            for (const CachedDocument& each : documents)
                robot.on(each.word, FakeRobot::reply(Json::Value(R"({"kept": 1})")));
            const auto controller = makeController();
            ASSERT_TRUE(connects(*controller, robot.port()));
            Json::Value cached;
            ((*controller).*document.cached)(cached);
            // Proves that the cache was filled, so that the null seen later is a replacement and
            // not a cache that was empty all along.
            EXPECT_EQ(cached["kept"], 1);

            // The capture starts after the first connect, so the lines counted below come from the
            // second one.
            DefaultLogCapture log;
            robot.on(document.word, failure.reply);
            // Connecting again with the same controller is the point: a new one would have no old
            // document to keep.
            ASSERT_TRUE(connects(*controller, robot.port()));
            ((*controller).*document.cached)(cached);
            // The local variable still holds the first document at this point, so the getter has
            // to overwrite it even when there is nothing to give.
            EXPECT_TRUE(cached.isNull()) << cached;
            std::vector<std::string> lines;
            // Lines below warning level are left out. For the robot that does not answer, the
            // expected count is therefore 0 even if the time-out is logged at a lower level.
            for (const auto& record : log.recordsFrom("vemo.robot_platforms.kairon.ctrl.ControllerImpl"))
                if (record->logLevel >= LOG_LEVEL_WARN)
                    lines.push_back(std::to_string(record->logLevel) + " " + record->stringOfLog);
            const std::string line = failure.line(document);
            // This has to be an ASSERT: front() below must not be reached with an empty list.
            ASSERT_EQ(lines.size(), line.empty() ? 0u : 1u) << (lines.empty() ? "" : lines.front());
            if (!line.empty()) {
                EXPECT_TRUE(startsWith(lines.front(), line)) << lines.front();
            }
            controller->disconnect();
        }
    }
}

// "TmpRobotID." and a version 4 UUID in lower-case text: 8-4-4-4-12 hex digits,
// version nibble 4, variant 8 to b.
bool isTemporaryId(const std::string& id)
{
    const std::string prefix = "TmpRobotID.";
    // The length check comes before the fixed positions read below. The prefix has 11 characters
    // and the UUID 36, so a full id has 47.
    if (!startsWith(id, prefix) || id.size() != prefix.size() + 36)
        return false;
    const std::string uuid = id.substr(prefix.size());
    for (std::size_t i = 0; i < uuid.size(); ++i) {
        // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 8+1+4 = 13, 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Compares in both directions: a missing dash at one of these positions fails, and so does
        // a dash anywhere else.
        if (dash != (uuid[i] == '-'))
            return false;
        if (!dash && std::string("0123456789abcdef").find(uuid[i]) == std::string::npos)
            return false;
    }
    // Position 14 is the first digit of the third group and holds the version; position 19 is the
    // first digit of the fourth and holds the variant.
    return uuid[14] == '4' && std::string("89ab").find(uuid[19]) != std::string::npos;
}

TEST(KdkControllerImpl, robot_without_an_id_gets_a_new_temporary_one_per_connection)
{
    FakeRobot robot;
    // The empty last argument is the robot id, which makes the controller supply one of its own.
    answerConnectRequests(robot, "3.1.0", "");
    const auto controller = makeController();
    std::vector<std::string> ids;
    // The second round connects again without a disconnect, on the same controller, so an id kept
    // from the first round would show up as a duplicate.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(connects(*controller, robot.port()));
        ControllerDeviceInfo info;
        controller->getCachedDeviceInfo(info);
        EXPECT_EQ(info.robotId.size(), 47u);
        EXPECT_TRUE(isTemporaryId(info.robotId)) << info.robotId;
        ids.push_back(info.robotId);
    }
    EXPECT_NE(ids[0], ids[1]);
    controller->disconnect();
}

TEST(KdkControllerImpl, silent_robot_still_connects_with_an_unknown_version_and_a_temporary_id)
{
    FakeRobot robot;  // answers neither the version nor the device information
    // Requests without a responder of their own are turned down at once, so the two silent ones
    // below account for the waiting.
    robot.onOther(FakeRobot::unsupported());
    robot.on("getkdkversion", FakeRobot::never());
    robot.on("getdeviceinfo", FakeRobot::never());
    ControllerOptions options;
    options.deviceInfoWait = expiringWait;
    const auto controller = makeController(options);
    // Two unanswered requests with 300 ms each make at least 600 ms; one wait shared by both would
    // end after about 300 ms.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(connects(*controller, robot.port()));
    // Each request gets its own wait.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 2 * expiringWait);
    ControllerDeviceInfo info;
    controller->getCachedDeviceInfo(info);
    EXPECT_EQ(info.kdkVersion, "Unknown");
    EXPECT_EQ(info.kdkMajorVersion, 0);
    EXPECT_EQ(info.kdkMinorVersion, 0);
    EXPECT_FALSE(info.isRtmVersion);
    EXPECT_TRUE(isTemporaryId(info.robotId)) << info.robotId;
    controller->disconnect();
}

TEST(KdkControllerImpl, a_robot_that_keeps_its_impact_sensors_to_itself_is_not_connected)
{
    DefaultLogCapture log;
    FakeRobot robot;
    answerConnectRequests(robot);
    // Replaces the reply that answerConnectRequests set up, so it has to come after that call.
    robot.on("getsensors", FakeRobot::never());
    const auto controller = makeController();
    ControllerSignalRecorder recorder(*controller);
    const auto result = connectTo(*controller, robot.port());
    // Code 2 marks a robot that was reached but did not give required data, while a refused or
    // silent port ends with code 1.
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.message, "Failed to get sensors info.");
    EXPECT_EQ(static_cast<int>(result.failure), static_cast<int>(ConnectionFailure::noAnswer));
    EXPECT_FALSE(controller->isConnected());
    // Cleaned up: nothing more goes out; no health bits for this one.
    EXPECT_FALSE(controller->getPlatformClient());
    EXPECT_EQ(controller->getHealthStatus(), 0u);
    EXPECT_TRUE(recorder.events().empty()) << testing::PrintToString(recorder.events());
    const auto logged = log.textsFrom("vemo.robot_platforms.kairon.ctrl.ControllerImpl");
    // The number at the end tells which request ran out: 9 for the sensors here, 0 for the pose in
    // the next test. Other lines may surround it, so the list is searched and not compared.
    EXPECT_NE(std::find(logged.begin(), logged.end(), "wait for response timeout, UpdateInfo:9"), logged.end())
        << testing::PrintToString(logged);
    controller->disconnect();
}

TEST(KdkControllerImpl, an_initial_request_that_times_out_is_logged_and_the_connect_still_succeeds)
{
    DefaultLogCapture log;
    FakeRobot robot;
    answerConnectRequests(robot);
    // Unlike the sensors, the pose is not a condition for the connection: the same silence costs a
    // wait and a log line, and the result is still success.
    robot.on("getpose", FakeRobot::never());
    const auto controller = makeController();
    ASSERT_TRUE(connects(*controller, robot.port()));
    EXPECT_TRUE(controller->isConnected());
    const auto logged = log.textsFrom("vemo.robot_platforms.kairon.ctrl.ControllerImpl");
    EXPECT_NE(std::find(logged.begin(), logged.end(), "wait for response timeout, UpdateInfo:0"), logged.end())
        << testing::PrintToString(logged);
    controller->disconnect();
}

TEST(KdkControllerImpl, a_first_request_met_with_silence_is_no_other_protocol_and_the_connect_goes_on)
{
    FakeRobot robot;
    answerConnectRequests(robot);
    robot.on("getrobotconfig", FakeRobot::never());
    const auto controller = makeController();
    EXPECT_TRUE(connects(*controller, robot.port()));
    controller->disconnect();
}

TEST(KdkControllerImpl, robot_error_while_collecting_ends_the_attempt_with_that_error)
{
    FakeRobot robot;
    answerConnectRequests(robot);
    // A string where a version record is expected. Silence on this request leads to the version
    // "Unknown" and a successful connect, but an answer of the wrong shape ends the attempt.
    robot.on("getkdkversion", FakeRobot::reply(Json::Value("not a version record")));
    const auto controller = makeController();
    const auto result = connectTo(*controller, robot.port());
    EXPECT_EQ(result.code, 1);
    EXPECT_TRUE(startsWith(result.message, "ExceptionBase in controller thread : ")) << result.message;
    EXPECT_NE(result.message.find("ParseInvalidException"), std::string::npos) << result.message;
    EXPECT_EQ(controller->state(), ControllerState::disconnected);
}

TEST(KdkControllerImpl, disconnect_stops_the_loop_cleans_up_and_then_reports_in_order)
{
    DefaultLogCapture log;
    FakeRobot robot;
    answerConnectRequests(robot);
    const auto controller = makeController();
    ControllerSignalRecorder recorder(*controller);
    ASSERT_TRUE(connects(*controller, robot.port()));
    // A weak pointer, so that the test does not itself keep alive the client whose release it
    // checks.
    const boost::weak_ptr<robot_platforms::detail::KaironAsyncClient> client = controller->getPlatformClient();
    pilot_deck::IRobotDiagnosisProxy* proxy = &controller->getDiagnosisProxy();
    controller->setPollIntervals();
    // The loop must be running before the disconnect; otherwise its "end working loop." line could
    // not be counted on in the list below.
    ASSERT_TRUE(waitForLine(log, workLog, "start working loop."));
    log.clear();

    controller->disconnect();
    // The recorder writes its signals to the log as well, so signals and log lines can be compared
    // in one sequence. It fixes that the loop ends before the cleanup, that listeners hear of the
    // end after the cleanup, and that the work thread has ended before disconnect returns.
    EXPECT_EQ(log.textsFromAny({workLog, kdkLog, ControllerSignalRecorder::logSource}),
              (std::vector<std::string>{"begin disconnect", "end working loop.", "begin cleanup",
                                        "call CorePlatform disconnect.", "cleanup end",
                                        "health 0 -> 0x80000008 (state 4)", "disconnected SN-0042 (state 5)",
                                        "workThread_ End.", "disconnect end."}));
    EXPECT_EQ(controller->state(), ControllerState::disconnected);
    EXPECT_EQ(controller->getHealthStatus(), Controller::HealthStatusDisconnected);
    EXPECT_FALSE(controller->getPlatformClient());
    // Neither the controller nor its diagnosis proxy holds the old client.
    EXPECT_TRUE(expiresWithin(client));
    // The proxy keeps its address over a disconnect, so a reference taken earlier still names the
    // controller's current proxy.
    EXPECT_EQ(&controller->getDiagnosisProxy(), proxy);
    EXPECT_FALSE(controller->getKdkVersion().valid());
}

TEST(KdkControllerImpl, disconnect_forgets_the_impact_sensors_of_the_robot_it_left)
{
    FakeRobot robot;
    answerConnectRequests(robot);
    robot.on("getsensors",
             FakeRobot::reply(pilotdeck::test::parseJson(R"([{"id": 4, "type": 1}, {"id": 2, "type": 1}])")));
    const auto controller = makeController();
    ASSERT_TRUE(connects(*controller, robot.port()));
    std::vector<features::impact_sensor::ImpactSensorInfo> cached;
    controller->getCachedImpactSensorsInfo(cached);
    // Without two cached sensors here, the empty list after the disconnect would prove nothing.
    ASSERT_EQ(cached.size(), 2u);

    controller->disconnect();
    // The vector is passed in with its two old entries, so the getter must clear it and not just
    // add nothing.
    controller->getCachedImpactSensorsInfo(cached);
    EXPECT_TRUE(cached.empty()) << cached.size() << " sensors still cached";
}

// Once stopped, the controller sends no device-information request: waiting
// on its empty future raises, and that ends the attempt.
TEST(KdkControllerImpl, disconnect_while_collecting_device_information_ends_with_the_future_error)
{
    std::promise<void> versionAsked;  // outlives the robot's thread, which answers through it
    FakeRobot robot;
    answerConnectRequests(robot);
    robot.on("getkdkversion", [&versionAsked](const Json::Value&, pilotdeck::test::FakeRobotPeer&) {
        // Works for a single version request: a second set_value on the same promise would throw.
        versionAsked.set_value();  // and never answered
    });
    ControllerOptions options;
    options.deviceInfoWait = std::chrono::seconds(20);  // the disconnect, not the deadline, ends the wait
    const auto controller = makeController(options);
    const auto result = controller->asyncConnect("127.0.0.1", robot.port());
    // Once the robot has seen the version request, the controller has begun waiting for device
    // data, so the disconnect falls into that phase and not before it.
    ASSERT_EQ(versionAsked.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Counted before the disconnect, so that a request sent afterwards would show in the
    // comparison at the end.
    const std::size_t sent = robot.requestCount();
    controller->disconnect();
    ASSERT_TRUE(readyWithin(result));
    // The expected text is taken from the boost exception itself and so follows the library's
    // wording.
    EXPECT_EQ(result.get().message, std::string("Exception in controller thread : \n") +
                                        boost::future_uninitialized().what());
    // This ending sets the failure status, not the disconnected status that a refused or silent
    // port leaves.
    EXPECT_EQ(controller->getHealthStatus(), Controller::HealthStatusFailure);
    EXPECT_EQ(robot.requestCount(), sent);  // no device-information request
}

TEST(KdkControllerImpl, disconnect_while_connecting_to_a_silent_robot_ends_the_attempt_at_once)
{
    FakeRobot robot;
    answerConnectRequests(robot);
    robot.onOther(FakeRobot::never());  // the first polls wait for their time-outs, 30 s for the maps
    const auto controller = makeController();
    const auto result = controller->asyncConnect("127.0.0.1", robot.port());
    // Makes sure the connection is up and the attempt is waiting for replies when the disconnect
    // comes.
    ASSERT_TRUE(robot.waitForRequests(1));
    const auto start = std::chrono::steady_clock::now();
    controller->disconnect();
    // One second is far below the 30 s time-out, so passing means that the disconnect broke off
    // the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(1000));
    ASSERT_TRUE(readyWithin(result));
    EXPECT_EQ(result.get().code, 1);
    EXPECT_NE(result.get().message.find("disconnected while connecting"), std::string::npos) << result.get().message;
    EXPECT_EQ(controller->state(), ControllerState::disconnected);
}

TEST(KdkControllerImpl, disconnect_before_initialisation_ends_quietly)
{
    FakeRobot robot;
    answerConnectRequests(robot);
    const auto controller = makeController();
    ControllerSignalRecorder recorder(*controller);
    // setPollIntervals is deliberately not called from here on; with it, a "disconnected" signal
    // would follow the health change, as the next test shows.
    ASSERT_TRUE(connects(*controller, robot.port()));
    const auto start = std::chrono::steady_clock::now();
    controller->disconnect();
    EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(500));
    EXPECT_EQ(controller->state(), ControllerState::disconnected);
    EXPECT_EQ(controller->getHealthStatus(), Controller::HealthStatusDisconnected);
    EXPECT_EQ(recorder.events(), std::vector<std::string>{"health 0 -> 0x80000008 (state 3)"});
}

TEST(KdkControllerImpl, health_word_follows_failed_good_and_ended_connections)
{
    FakeRobot robot;
    answerConnectRequests(robot);
    const auto controller = makeController();
    ControllerSignalRecorder recorder(*controller);
    EXPECT_EQ(connectTo(*controller, FakeRobot::unusedPort()).code, 1);
    EXPECT_TRUE(connects(*controller, robot.port()));
    controller->setPollIntervals();
    controller->disconnect();
    // The failed attempt sets the health word, the good connect clears it, and the disconnect sets
    // it again and then adds the "disconnected" signal, which carries the robot's id.
    EXPECT_EQ(recorder.events(), (std::vector<std::string>{"health 0 -> 0x80000008 (state 1)",
                                                           "health 0x80000008 -> 0 (state 1)",
                                                           "health 0 -> 0x80000008 (state 4)",
                                                           "disconnected SN-0042 (state 5)"}));
}

TEST(KdkControllerImpl, second_connect_ends_the_first_connection_before_it_starts)
{
    DefaultLogCapture log;
    FakeRobot robot;
    answerConnectRequests(robot);
    const auto controller = makeController();
    // Calls asyncConnect directly to keep the first future, whose result is read again after the
    // second connect.
    const auto first = controller->asyncConnect("127.0.0.1", robot.port());
    ASSERT_TRUE(readyWithin(first));
    const boost::weak_ptr<robot_platforms::detail::KaironAsyncClient> firstClient = controller->getPlatformClient();
    log.clear();

    EXPECT_TRUE(connects(*controller, robot.port()));
    const auto lines = log.textsFrom(kdkLog);
    // Gives the index of the first match, or the size of the list for a line that is not there.
    const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_LT(at("begin disconnect"), at("cleanup end"));
    EXPECT_LT(at("cleanup end"), at("disconnect end."));
    EXPECT_LT(at("disconnect end."), at("async connect end."));
    EXPECT_TRUE(expiresWithin(firstClient));
    // The first result stays as it was delivered: ending that connection later does not turn its 0
    // into an error.
    EXPECT_EQ(first.get().code, 0);
    // The second connect opens a connection of its own, even though address and port are the same.
    EXPECT_EQ(robot.connectionCount(), 2u);
    EXPECT_TRUE(controller->isConnected());
    controller->disconnect();
}

// Holds the work thread in createClient until the test opens the gate.
class GatedClientFactory : public KaironTcpClientFactory {
public:
    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> createClient() override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Set before the wait, so that the test can learn that the work thread has arrived while
        // it is still held.
        entered_ = true;
        changed_.notify_all();
        // The wait gives up the mutex, which lets waitEntered and open take it. It has no time
        // limit, so a test that uses this factory has to call open.
        changed_.wait(lock, [&] { return open_; });
        return KaironTcpClientFactory::createClient();
    }
    bool waitEntered()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The condition is checked before sleeping, so a work thread that arrived earlier is
        // noticed too.
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return entered_; });
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The gate stays open once opened: later calls to createClient pass straight through.
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    // Both flags are read and written under mutex_, and neither is reset.
    bool entered_ = false;
    bool open_ = false;
};

TEST(KdkControllerImpl, request_between_start_and_client_fails_at_once_with_connection_lost)
{
    FakeRobot robot;
    answerConnectRequests(robot);
    // The test keeps its own pointer beside the one in the options, since it has to open the gate
    // later.
    auto factory = std::make_shared<GatedClientFactory>();
    ControllerOptions options;
    options.clientFactory = factory;
    const auto controller = makeController(options);
    const auto result = controller->asyncConnect("127.0.0.1", robot.port());
    ASSERT_TRUE(factory->waitEntered());

    const auto version = controller->getKdkVersion();
    // A controller that is idle or disconnected returns an empty future. Between start and client
    // the future is valid but already holds an error, so the caller gets an exception from get.
    ASSERT_TRUE(version.valid());
    // Asked without waiting, because the request has to fail at once and not after a time-out.
    ASSERT_TRUE(version.is_ready());
    EXPECT_THROW(version.get(), ConnectionLostException);
    factory->open();
    ASSERT_TRUE(readyWithin(result));
    // The request that failed early does not harm the attempt, which goes on to succeed as soon as
    // the gate opens.
    EXPECT_EQ(result.get().code, 0);
    controller->disconnect();
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
