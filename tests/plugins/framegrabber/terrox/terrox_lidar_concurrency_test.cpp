// The mapping lidar against the fake robot (its command service) and the fake
// REST robot (its web service), both on 127.0.0.1.
#include "framegrabber/terrox/terrox_lidar.h"

#include "../lidar/lidar_test_helpers.h"
#include "../lidar/thread_task_host.h"

#include "features/system_resource/laser_scan_json.h"
#include "support/connect_replies.h"
#include "support/fake_rest_robot.h"
#include "support/fake_robot.h"
#include "support/source_log_capture.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <future>

namespace {

using pilotdeck::test::eventually;
using pilotdeck::test::FakeRestReply;
using pilotdeck::test::FakeRestRequest;
using pilotdeck::test::FakeRestRobot;
using pilotdeck::test::FakeRobot;
using pilotdeck::test::ThreadTaskHost;
using vemo::features::system_resource::LaserPoint;
using vemo::features::system_resource::LaserScan;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::TerroxLidar;

// Pi, half a turn in radians; halfTurn / 2 is thus 90 degrees.
constexpr float halfTurn = 3.14159265f;

// Encodes the points with the LaserScan codec, so the fake robot's answer has the project's own
// JSON form instead of a handwritten one.
Json::Value laserReply(const std::vector<LaserPoint>& points)
{
    return vemo::core::JsonCodec<LaserScan>::encode(LaserScan(points));
}

// Sets up a lidar whose probe succeeds: the robot answers for the command service and the web fake
// answers login, product, serial number and firmware version. A test then replaces just the answer
// it is about, before it probes.
class TerroxLidarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // This serial number differs from the web service's "SN42" on purpose of the check: the
        // probe test expects "SN42", so the web answer is the one that counts.
        robot.on("getdeviceinfo", FakeRobot::reply(pilotdeck::test::deviceReply("SN-7")));
        // The header name is in lower case and the value has an attribute after the token. The
        // lidar must find it regardless of case and keep just "abc123".
        web.on("POST", "/service/system/login",
               FakeRestRobot::reply(200, "{}", {{"set-cookie", "token=abc123; Path=/"}}));
        answerWeb("/service/system/product", R"({"model":"TX200","name":"Terrox HW2"})");
        answerWeb("/service/system/admin/sn", R"({"MODE : SSID : IP":"AP : Terrox_A1B2C3 : 10.1.1.1","DeviceSN":"SN42"})");
        answerWeb("/service/system/firmware_upgrade/version", R"({"FWVERSION":"1.4.2"})");
    }
    void answerWeb(const std::string& path, const std::string& body)
    {
        // Registering a path again replaces the answer given in SetUp, which the edge-case tests
        // rely on.
        web.on("GET", path, FakeRestRobot::reply(200, body));
    }
    boost::shared_ptr<TerroxLidar> makeLidar()
    {
        vemo::kairon::pilot_deck::terrox::WebSettings settings;
        settings.port = web.port();
        // Models that begin with this prefix get 20 metres and 138 microseconds per sample, as
        // "TX200" does. Others, such as "RX10", get 108 microseconds.
        settings.firstGenerationPrefix = "TX";
        return boost::make_shared<TerroxLidar>("127.0.0.1", robot.port(), host, settings);
    }

    FakeRobot robot;
    FakeRestRobot web;
    boost::shared_ptr<ThreadTaskHost> host = boost::make_shared<ThreadTaskHost>();
};

TEST_F(TerroxLidarTest, probe_logs_in_and_reads_the_identity_with_the_token)
{
    auto lidar = makeLidar();
    // Before the probe the name is the fallback "Terrox"; the name from the device is checked
    // further down.
    EXPECT_EQ(lidar->getName(), "Terrox");
    ASSERT_TRUE(lidar->probe());
    EXPECT_EQ(lidar->getStatus(), ILidar::statusDisconnected);
    EXPECT_EQ(lidar->token(), "abc123");

    const auto requests = web.requests();
    // One login and three reads. This is an ASSERT because the lines below index the first four
    // entries.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/service/system/login");
    EXPECT_EQ(requests[0].body, "name=admin&pw=kestr907");
    EXPECT_EQ(requests[0].header("Content-Type").value_or(""), "application/x-www-form-urlencoded");
    const char* paths[] = {"/service/system/product", "/service/system/admin/sn",
                           "/service/system/firmware_upgrade/version"};
    // Entry 0 is the login, so request i belongs to paths[i - 1]. The login comes first because
    // the reads send its token as their cookie.
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(paths[i - 1]);
        EXPECT_EQ(requests[i].method, "GET");
        EXPECT_EQ(requests[i].target, paths[i - 1]);
        EXPECT_EQ(requests[i].header("Accept").value_or(""), "application/json, text/javascript, */*; q=0.01");
        EXPECT_EQ(requests[i].header("Cookie").value_or(""), "token=abc123");
    }

    EXPECT_EQ(lidar->getName(), "A1B2C3");
    EXPECT_EQ(lidar->getModel(), "TX200");
    EXPECT_EQ(lidar->getHardwareVersion(), "Terrox HW2");
    EXPECT_EQ(lidar->getSerialNumber(), "SN42");
    EXPECT_EQ(lidar->getFirmwareVersion(), "1.4.2");
    // The scripted answers contain no build time, so the lidar reports this placeholder.
    EXPECT_EQ(lidar->getFirmwareBuildTime(), "Unknown");
    EXPECT_EQ(lidar->getType(), ILidar::linkMapping);
    EXPECT_FLOAT_EQ(lidar->getTypicalRange(), 20.0f);
    EXPECT_EQ(lidar->getSampleDuration(), 138);
    const auto modes = lidar->getScanModes();
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].name, "Boost");
    EXPECT_FLOAT_EQ(modes[0].usPerSample, 138.0f);
    EXPECT_FLOAT_EQ(modes[0].maxDistance, 20.0f);
}

// Runs a new lidar per row against changed web answers. An odd name text or a missing token does
// not fail the probe, whereas a product answer that is not JSON does, and leaves the sample
// duration at 0.
TEST_F(TerroxLidarTest, identity_edge_cases)
{
    struct Row {
        const char* label;
        const char* product;
        const char* serial;
        FakeRestReply login;
        bool probed;
        const char* name;
        int duration;
        const char* cookie;
    };
    FakeRestReply plain;
    plain.body = "{}";
    FakeRestReply noToken = plain;
    // A cookie is set, but it is not the token. The later reads then still carry a cookie header,
    // with the empty value "token=".
    noToken.headers = {{"Set-Cookie", "session=1; Path=/"}};
    FakeRestReply upper = plain;
    upper.headers = {{"SET-COOKIE", "token=T9; HttpOnly"}};
    // In the name column, "AP : lidar_998877" gives "998877" even without a third field, while
    // "AP" alone has no second field and falls back to "Terrox".
    const Row rows[] = {
        {"other model", R"({"model":"RX10"})", R"({"MODE : SSID : IP":"AP : lidar_998877"})", upper, true, "998877",
         108, "token=T9"},
        {"short mode text", R"({"model":"TX1"})", R"({"MODE : SSID : IP":"AP"})", upper, true, "Terrox", 138,
         "token=T9"},
        {"no token", R"({"model":"TX1"})", "{}", noToken, true, "Terrox", 138, "token="},
        {"product not json", "<html>", "{}", upper, false, "Terrox", 0, "token=T9"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The handler stays registered in the fake beyond this iteration, so it captures its own
        // copy of the reply.
        const FakeRestReply login = row.login;
        web.on("POST", "/service/system/login", [login](const FakeRestRequest&) { return login; });
        answerWeb("/service/system/product", row.product);
        answerWeb("/service/system/admin/sn", row.serial);
        // The request list grows across rows. Index before is this row's login, so before + 1 is
        // the first read, the one whose cookie shows what was made of the login answer.
        const size_t before = web.requestCount();
        auto lidar = makeLidar();
        EXPECT_EQ(lidar->probe(), row.probed);
        EXPECT_EQ(lidar->getName(), row.name);
        EXPECT_EQ(lidar->getSampleDuration(), row.duration);
        const auto requests = web.requests();
        ASSERT_GT(requests.size(), before + 1);
        EXPECT_EQ(requests[before + 1].header("Cookie").value_or("none"), row.cookie);
    }
}

// Valid JSON without a model still passes the probe. The model reads "Unknown", which lacks the
// first-generation prefix, so the other set of values applies: 40 metres and 108 microseconds.
TEST_F(TerroxLidarTest, a_product_answer_without_a_model_gives_forty_metres_and_one_mode)
{
    answerWeb("/service/system/product", R"({"name":"Terrox HW2"})");
    auto lidar = makeLidar();
    ASSERT_TRUE(lidar->probe());
    EXPECT_EQ(lidar->getModel(), "Unknown");
    EXPECT_FLOAT_EQ(lidar->getTypicalRange(), 40.0f);
    EXPECT_EQ(lidar->getSampleDuration(), 108);
    const auto modes = lidar->getScanModes();
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].name, "Boost");
    EXPECT_FLOAT_EQ(modes[0].usPerSample, 108.0f);
    EXPECT_FLOAT_EQ(modes[0].maxDistance, 40.0f);
}

TEST_F(TerroxLidarTest, a_failed_open_logs_the_sdk_exception_by_its_base)
{
    pilotdeck::test::SourceLogCapture log("FrameGrabber.TerroxLidar");
    vemo::kairon::pilot_deck::terrox::WebSettings settings;
    settings.port = web.port();
    // The web port is live and the command port has no listener, so it is the opening of the
    // platform connection that fails.
    auto lidar = boost::make_shared<TerroxLidar>("127.0.0.1", FakeRobot::unusedPort(), host, settings);
    EXPECT_FALSE(lidar->probe());
    const auto lines = log.texts();
    ASSERT_GE(lines.size(), 2u);
    // rfind with position 0 tests for a prefix: the first logged line has to begin with the
    // exception's base name.
    EXPECT_EQ(lines[0].rfind("ExceptionBase: ", 0), 0u) << ::testing::PrintToString(lines);
}

// A probe needs both services. The first half has a dead web port and a live robot, the second
// half the reverse.
TEST_F(TerroxLidarTest, a_dead_web_service_or_platform_fails_the_probe)
{
    const uint16_t deadPort = FakeRobot::unusedPort();
    vemo::kairon::pilot_deck::terrox::WebSettings settings;
    settings.port = deadPort;
    EXPECT_FALSE(boost::make_shared<TerroxLidar>("127.0.0.1", robot.port(), host, settings)->probe());
    settings.port = web.port();
    EXPECT_FALSE(boost::make_shared<TerroxLidar>("127.0.0.1", deadPort, host, settings)->probe());
}

TEST_F(TerroxLidarTest, scans_turn_laser_points_into_degrees_and_millimetres)
{
    // Angles are turned round and brought into 0 to 360: +90 degrees becomes 270, -90 becomes 90,
    // and 0 stays 0. Metres become millimetres, 1.5 to 1500. The third point is marked invalid and
    // must be dropped, so four points go in and three come out.
    robot.on("getlaserscan", FakeRobot::reply(laserReply({{1.5f, halfTurn / 2, true}, {2.0f, -halfTurn / 2, true},
                                                          {9.0f, 0.3f, false}, {0.25f, 0.0f, true}})));
    auto lidar = makeLidar();
    ASSERT_TRUE(lidar->probe());
    ASSERT_TRUE(lidar->connect());
    EXPECT_EQ(lidar->getStatus(), ILidar::statusConnected);
    lidar->startScan();
    EXPECT_EQ(lidar->getStatus(), ILidar::statusScanning);
    // Scans arrive in the background after startScan(), so the test polls until the three valid
    // points are there.
    ASSERT_TRUE(eventually([&] { return lidar->getScanPoints().size() == 3; }));
    const auto points = lidar->getScanPoints();
    EXPECT_NEAR(points[0].angle, 270.0f, 0.01f);
    EXPECT_FLOAT_EQ(points[0].distance, 1500.0f);
    EXPECT_NEAR(points[1].angle, 90.0f, 0.01f);
    EXPECT_FLOAT_EQ(points[2].angle, 0.0f);
    EXPECT_FLOAT_EQ(points[2].distance, 250.0f);
    // The invalid point counts here, since it took sampling time too: 4 points at 138 microseconds
    // make 552 microseconds a turn, about 1811.6 turns a second.
    EXPECT_FLOAT_EQ(lidar->getScanFrequency(), 1000000.0f / (138.0f * 4));
    lidar->stopScan();
    EXPECT_EQ(lidar->getStatus(), ILidar::statusScanStopped);
    EXPECT_FLOAT_EQ(lidar->getScanFrequency(), 0.0f);
    lidar->disconnect();
    EXPECT_EQ(lidar->getStatus(), ILidar::statusDisconnected);
}

TEST_F(TerroxLidarTest, a_scan_without_laser_points_has_frequency_zero)
{
    // With no points the turn time would be 0, so the frequency must come out as 0 and not as a
    // division by it.
    robot.on("getlaserscan", FakeRobot::reply(laserReply({})));
    auto lidar = makeLidar();
    ASSERT_TRUE(lidar->probe());
    ASSERT_TRUE(lidar->connect());
    lidar->startScan();
    const size_t before = robot.requests().size();
    // Emptiness checked right after startScan() would prove nothing. Waiting for three further
    // requests gives the lidar time to take in an empty scan first.
    ASSERT_TRUE(robot.waitForRequests(before + 3));
    EXPECT_TRUE(lidar->getScanPoints().empty());
    EXPECT_FLOAT_EQ(lidar->getScanFrequency(), 0.0f);
    lidar->disconnect();
}

TEST_F(TerroxLidarTest, readers_never_wait_on_a_request_and_a_dead_platform_gives_status_one)
{
    robot.on("getlaserscan", FakeRobot::never());
    auto lidar = makeLidar();
    ASSERT_TRUE(lidar->probe());
    ASSERT_TRUE(lidar->connect());
    lidar->startScan();
    // Waits until the scan request has reached the robot; before that nothing hangs and the read
    // below would prove nothing.
    ASSERT_TRUE(eventually([&] {
        for (const auto& request : robot.requests())
            if (request.isObject() && request["command"].asString() == "getlaserscan") return true;
        return false;
    }));
    // The laser scan request hangs; the points are still there to read.
    auto read = std::async(std::launch::async, [&] { return lidar->getScanPoints().size(); });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_EQ(read.get(), 0u);

    // Dropping the connections ends the hanging request with a failure, which the lidar must turn
    // into a lost link.
    robot.closeAll();
    ASSERT_TRUE(eventually([&] { return lidar->getStatus() == ILidar::statusLinkLost; }, std::chrono::seconds(10)));
    EXPECT_TRUE(lidar->isAvailable());
    lidar->disconnect();
    // A lost link outlasts disconnect(): the status does not fall back to disconnected, as it does
    // after an orderly scan.
    EXPECT_EQ(lidar->getStatus(), ILidar::statusLinkLost);
}

TEST_F(TerroxLidarTest, closing_a_lidar_that_never_connected_still_announces_status_zero)
{
    // Makes closeDevice() callable from the test and takes over the constructors, changing no
    // behaviour.
    struct Probe : TerroxLidar {
        using TerroxLidar::closeDevice;
        using TerroxLidar::TerroxLidar;
    };
    vemo::kairon::pilot_deck::terrox::WebSettings settings;
    auto lidar = boost::make_shared<Probe>("127.0.0.1", robot.port(), host, settings);
    pilotdeck::test::StatusRecorder statuses(*lidar);
    EXPECT_TRUE(lidar->closeDevice());
    // Exactly one announcement is expected, although nothing had been opened and the status was
    // not changed by a connection.
    EXPECT_EQ(statuses.statuses(), std::vector<int>{ILidar::statusDisconnected});
}

} // namespace
