/*
 * The tests run a REST client against a FakeRestRobot and check both ends of a call: the request
 * the robot recorded and the outcome the callback left in RestOutcomes, as "error value|result".
 * Constant test rows go out through ProbeClient's sendRow, which lets a test choose method, body
 * form and limits; the other tests call the client's own operations. Since text() waits for an
 * outcome, it comes before the checks on what the robot received. Where a call must finish at
 * once, the outcomes are counted without waiting and their thread is compared with the test's own.
 */
#include "robot_platforms/detail/kairon_https_client.h"

#include "core/line.h"
#include "features/artifact_provider/artifact_usage.h"
#include "features/internal_event_message.h"
#include "features/location_provider/bitmap_map.h"
#include "features/system_resource/lidar_extrinsic_calibration_data.h"
#include "features/system_resource/system_resource_command_args.h"
#include "message/schedule/neighbor_robot_info.h"
#include "robot_platforms/detail/kairon_https_request.h"
#include "robot_platforms/detail/kairon_location_commands.h"
#include "robot_platforms/detail/objects/system_resource_info.h"
#include "sdk/robot_platforms/detail/kairon_https_client_fixture.h"
#include "support/connected_client.h"
#include "support/json_text.h"
#include "support/source_log_capture.h"

#include <boost/algorithm/hex.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail::test {
namespace {

namespace lp = features::location_provider;
using pilotdeck::test::parseJson;

TEST(KaironHttpsClient, host_is_empty_before_connect_then_the_given_text_and_a_second_connect_is_refused)
{
    FakeRestRobot robot;
    KaironHttpsClient client;
    EXPECT_EQ(client.getHost(), "");
    EXPECT_TRUE(client.connect(robot.baseAddress(), robot.port()));
    EXPECT_EQ(client.getHost(), robot.baseAddress());
    // The second address differs from the first, so the host check that follows shows that the
    // refused call left the stored one alone.
    EXPECT_FALSE(client.connect("http://other", 1));
    EXPECT_EQ(client.getHost(), robot.baseAddress());
}

// Bodies and methods do not depend on each other.
inline constexpr KaironCommand<void(Json::Value)> postEcho{nullptr, {}, {"POST", "echo", bare}};
// The echo rows differ in the method word alone. With `bare` the single argument is itself the
// body, so true goes out as "true" and not inside an object.
inline constexpr KaironCommand<void(Json::Value)> getEcho{nullptr, {}, {"GET", "echo", bare}};
inline constexpr KaironCommand<void(Json::Value)> deleteEcho{nullptr, {}, {"DELETE", "echo", bare}};

// Each case is one JSON value, the row that sends it and the exact bytes expected at the robot.
TEST(KaironHttpsClient, empty_values_send_no_body_and_every_other_value_goes_as_compact_json_with_any_method)
{
    struct BodyCase {
        // A reference is enough here because the rows are constants at namespace scope and outlive
        // the case list.
        const KaironCommand<void(Json::Value)>& row;
        const char* value;
        const char* body;
    };
    // Only null and the empty array and object count as empty; false and 0 are real values and
    // must be sent. A body has no spaces outside strings, ends in one newline and has its keys
    // sorted, so b before a goes in and a before b comes out. An empty object nested inside a
    // value stays in the body.
    const std::vector<BodyCase> cases = {
        {postEcho, "null", ""},
        {postEcho, "[]", ""},
        {getEcho, "{}", ""},
        {postEcho, "true", "true\n"},
        {getEcho, "false", "false\n"},
        {deleteEcho, "0", "0\n"},
        {deleteEcho, "\"a b\"", "\"a b\"\n"},
        {getEcho, R"({"id":7})", "{\"id\":7}\n"},
        {postEcho, R"({"b":[1,{}],"a":null})", "{\"a\":null,\"b\":[1,{}]}\n"},
    };
    FakeRestRobot robot;
    RestOutcomes outcomes;
    auto client = connectedProbeClient(robot);
    robot.onOther(FakeRestRobot::reply(204));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        client->sendRow(cases[i].row, [&](const auto& e) { outcomes.add(e, "-"); }, parseJson(cases[i].value));
        // Waiting for this outcome before the next send keeps the robot's record in case order, so
        // requests[i] belongs to cases[i] below.
        EXPECT_EQ(outcomes.text(i), "0|-") << cases[i].value;
    }
    const std::vector<FakeRestRequest> requests = robot.requests();
    // The loop below indexes both lists by the same i, so unequal sizes have to end the test here.
    ASSERT_EQ(requests.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(requests[i].method, cases[i].row.route.method) << cases[i].value;
        EXPECT_EQ(requests[i].target, "/api/core/echo") << cases[i].value;
        EXPECT_EQ(requests[i].body, cases[i].body) << cases[i].value;
        EXPECT_EQ(requests[i].header("Accept").value_or("none"), "application/json") << cases[i].value;
    }
}

// A tail function is given all the arguments of the row, so it must accept the count although only
// the item goes into the path.
std::string itemTail(const std::string& item, const int&) { return item; }
// The command protocol would send {"item", "count"}; the route sends the item in
// its path and the count alone.
inline constexpr KaironCommand<void(std::string, int)> countItem{
    "countitem", named("item", "count"), {"PUT", "items/", &itemTail, bareAt(1)}};

TEST(KaironHttpsClient, a_route_takes_its_path_tail_and_its_own_body_form_from_the_arguments)
{
    FakeRestRobot robot;
    robot.onOther(FakeRestRobot::reply(204));
    RestOutcomes outcomes;
    auto client = connectedProbeClient(robot);
    client->sendRow(countItem, [&](const auto& e) { outcomes.add(e, "-"); }, "dock7", 3);
    EXPECT_EQ(outcomes.text(0), "0|-");
    ASSERT_EQ(robot.requestCount(), 1u);
    // The target is built from "/api/core/", the route's "items/" and the tail "dock7". bareAt(1)
    // counts from zero and so picks the second argument, 3, as the whole body.
    EXPECT_EQ(robot.requests()[0].target, "/api/core/items/dock7");
    EXPECT_EQ(robot.requests()[0].body, "3\n");
}

// Both clients must end up at the same robot: one is given the port as a number, the other inside
// the address text.
TEST(KaironHttpsClient, the_port_is_added_to_the_address_only_when_above_zero)
{
    FakeRestRobot robot;
    robot.onOther(FakeRestRobot::reply(204));
    RestOutcomes outcomes;
    ProbeClient withPort;
    ASSERT_TRUE(withPort.connect(robot.baseAddress(), robot.port()));
    ProbeClient inAddress;
    // Port 0 leaves the address as given. Were it appended, the address would end in a second
    // port, ":0", and the request would not arrive.
    ASSERT_TRUE(inAddress.connect(robot.baseAddress() + ":" + std::to_string(robot.port()), 0));
    withPort.sendRow(postEcho, [&](const auto& e) { outcomes.add(e, "-"); }, Json::Value());
    inAddress.sendRow(postEcho, [&](const auto& e) { outcomes.add(e, "-"); }, Json::Value());
    // The two clients run independently and either may finish first. Both outcomes have the same
    // text, so their order does not matter.
    EXPECT_EQ(outcomes.text(0), "0|-");
    EXPECT_EQ(outcomes.text(1), "0|-");
    EXPECT_EQ(robot.requestCount(), 2u);
}

TEST(KaironHttpsClient, map_upload_posts_the_binary_package_below_the_kairon_root)
{
    FakeRestRobot robot;
    // The reply body "1" has to be read as the bool true, which the outcome below shows.
    robot.on("POST", "/kairon/locationprovider/map", FakeRestRobot::reply(200, "1"));
    RestOutcomes outcomes;
    auto client = pilotdeck::test::connectedRestClient(robot);
    client->setMapData(sampleBitmap(), lp::MapType::Bitmap, lp::MapKind(10), true,
                       [&](const auto& e, bool v) { outcomes.add(e, v ? "true" : "false"); });
    EXPECT_EQ(outcomes.text(0), "0|true");
    ASSERT_EQ(robot.requestCount(), 1u);
    const FakeRestRequest request = robot.requests()[0];
    EXPECT_EQ(request.method, "POST");
    // This route asks for another media type than the "application/json" of the echo rows.
    EXPECT_EQ(request.header("Accept").value_or("none"), "application/vnd.norvane.cloud.version+json");
    // has map, partially, type 0, kind 10; origin x, y, dimension x, y, resolution, cell count, cells.
    EXPECT_EQ(boost::algorithm::hex(request.body),
              "0101" "00000000" "0A000000"
              "0000C03F" "000000C0" "02000000" "02000000" "CDCC4C3D" "04000000" "01020304");
}

TEST(KaironHttpsClient, map_that_cannot_be_written_is_refused_at_once_with_10_and_nothing_is_sent)
{
    FakeRestRobot robot;
    RestOutcomes outcomes;
    auto client = pilotdeck::test::connectedRestClient(robot);
    const auto record = [&](const auto& e, bool v) { outcomes.add(e, v ? "true" : "false"); };
    // Two separate reasons for refusal: a default Map that holds no bitmap, then a good bitmap
    // under a map type, 9, that cannot be written.
    client->setMapData(lp::Map(), lp::MapType::Bitmap, lp::MapKind(10), false, record);
    client->setMapData(sampleBitmap(), lp::MapType(9), lp::MapKind(10), false, record);
    // The count is read without a wait, so both callbacks must have run inside setMapData. The
    // thread check below confirms that they ran on the caller's thread.
    ASSERT_EQ(outcomes.count(), 2u);
    for (const RestOutcome& outcome : outcomes.all()) {
        EXPECT_EQ(outcome.text, "10|false");
        EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(robot.requestCount(), 0u);
}

TEST(KaironHttpsClient, operations_the_interface_has_no_route_for_complete_at_once_with_7_and_send_nothing)
{
    namespace ap = features::artifact_provider;
    namespace sr = features::system_resource;
    FakeRestRobot robot;
    RestOutcomes outcomes;
    auto client = pilotdeck::test::connectedRestClient(robot);
    // The trailing pack accepts any number of results, so one callback fits operations that return
    // nothing as well as those that return a value.
    const auto done = [&](const auto& e, const auto&...) { outcomes.add(e, "-"); };
    client->setNeighborRobots({}, done);
    client->getSystemResource(done);
    client->startCalibration(sr::CalibrationType(1), done);
    client->stopCalibration(done);
    client->startHeartbeat(1000, done);
    client->refreshHeartbeat(3, done);
    client->stopHeartbeat(3, done);
    client->syncTime(done);
    client->sendInternalEvent(features::InternalEventMessage{}, done);
    client->removeRectangleAreaByIds(ap::ArtifactUsage(3), {1}, done);
    client->addLines(ap::ArtifactUsage(0), {core::Line{}}, done);
    client->startFwUpgrade({1, 2}, done);
    client->lidarExtrinsicCalibrationStart(done);
    client->lidarExtrinsicCalibrationDone(done);
    // One outcome is due for each call above, so a call added to or taken from the list must
    // change this number too.
    ASSERT_EQ(outcomes.count(), 14u);
    for (const RestOutcome& outcome : outcomes.all()) {
        EXPECT_EQ(outcome.text, "7|-");
        EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(robot.requestCount(), 0u);
}

// A caller must get its completion even when the client goes away first; the inner scope ends the
// client while `outcomes` lives on to take it.
TEST(KaironHttpsClient, destroying_the_client_completes_a_waiting_request_with_8)
{
    FakeRestRobot robot;
    robot.onOther(FakeRestRobot::never());
    RestOutcomes outcomes;
    {
        auto client = connectedProbeClient(robot);
        client->sendRow(postEcho, [&](const auto& e) { outcomes.add(e, "-"); }, Json::Value());
        // The robot must hold the request before the scope ends. Otherwise the client could be
        // destroyed before sending, and the test would not cover a request that waits for its
        // reply.
        ASSERT_TRUE(robot.waitForRequests(1));
    }
    EXPECT_EQ(outcomes.text(0), "8|-");
}

inline constexpr KaironCommand<void(Json::Value)> getOrdinary{nullptr, {}, {"GET", "echo", bare}};
// Apart from largeTransfer this row equals getOrdinary, so a different outcome for the same reply
// comes from that mark.
inline constexpr KaironCommand<void(Json::Value)> getLarge{nullptr, {}, {largeTransfer, "GET", "echo", bare}};

TEST(KaironHttpsClient, a_large_route_takes_a_reply_that_an_ordinary_route_refuses_with_8)
{
    FakeRestRobot robot;
    robot.setRecording(false);
    const std::size_t size = std::size_t(17) << 20;  // past 16 MiB
    // The two braces and size - 2 spaces make exactly 17825792 bytes that are still valid JSON,
    // which leaves the size as the only ground for refusal.
    robot.onOther(FakeRestRobot::reply(200, "{}" + std::string(size - 2, ' ')));
    pilotdeck::test::SourceLogCapture log("vemo.system.util.HttpsClient");
    RestOutcomes outcomes;
    // A loaded machine may hold the robot's reply back for seconds: only the
    // size or the route's own time limit may end these.
    system::util::HttpsClientOptions patient;
    patient.lowSpeedWindow = std::chrono::duration_cast<std::chrono::seconds>(KaironHttpsRequest::largeTransferTimeout);
    auto client = connectedProbeClient(robot, patient);
    // Each outcome follows 16 MiB, which the thread sanitizer slows down.
    const std::chrono::seconds transferDeadline{30};
    client->sendRow(getOrdinary, [&](const auto& e) { outcomes.add(e, "-"); }, Json::Value());
    EXPECT_EQ(outcomes.text(0, transferDeadline), "8|-");
    // Error 8 also reports a timeout, so the code alone would not show why the reply was refused;
    // the log line does.
    EXPECT_TRUE(log.contains("reply body of " + std::to_string(size) + " bytes is past its limit"))
        << "refused for its size, not timed out";
    client->sendRow(getLarge, [&](const auto& e) { outcomes.add(e, "-"); }, Json::Value());
    EXPECT_EQ(outcomes.text(1, transferDeadline), "0|-");
}

// Network options may hold a passphrase: plain HTTP is warned about, the values never logged.
TEST(KaironHttpsClient, network_options_over_plain_http_are_warned_about_without_their_values)
{
    namespace sr = features::system_resource;
    FakeRestRobot robot;
    robot.onOther(FakeRestRobot::reply(200, "true"));
    pilotdeck::test::SourceLogCapture log("vemo.robot_platforms.detail.KaironHttpsClient");
    const std::string warning = "over plain HTTP";
    RestOutcomes outcomes;
    auto client = connectedProbeClient(robot);

    // The reply "true" is decoded to a bool, which std::to_string writes as 1, hence "0|1".
    client->configNetwork(sr::NetworkMode(2), {}, [&](const auto& e, bool v) { outcomes.add(e, std::to_string(v)); });
    ASSERT_EQ(outcomes.text(0), "0|1");
    EXPECT_FALSE(log.contains(warning)) << "no options, nothing to protect";

    client->configNetwork(sr::NetworkMode(2), {{"ssid", "lab"}, {"psk", "hunter2"}},
                          [&](const auto& e, bool v) { outcomes.add(e, std::to_string(v)); });
    ASSERT_EQ(outcomes.text(1), "0|1") << "the options are still sent";
    EXPECT_TRUE(log.contains(warning));
    EXPECT_FALSE(log.contains("hunter2"));

    // Over https nothing is warned about, whether or not the robot speaks TLS.
    auto secure = boost::make_shared<ProbeClient>();
    secure->connect("https://127.0.0.1", robot.port());
    // The warning from the plain HTTP call is still in the log, so only the lines added after this
    // point are counted.
    const auto before = log.texts().size();
    secure->configNetwork(sr::NetworkMode(2), {{"psk", "hunter2"}},
                          [&](const auto& e, bool v) { outcomes.add(e, std::to_string(v)); });
    // Any result will do here, because the robot may not speak TLS; "none" would mean that the
    // call did not end in time.
    EXPECT_NE(outcomes.text(2), "none");
    const auto lines = log.texts();
    EXPECT_EQ(std::count_if(lines.begin() + before, lines.end(),
                            [&](const std::string& line) { return line.find(warning) != std::string::npos; }),
              0);
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
