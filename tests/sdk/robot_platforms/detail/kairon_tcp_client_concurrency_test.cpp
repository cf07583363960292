#include "robot_platforms/detail/kairon_tcp_client.h"

#include "core/imu.h"
#include "core/pose_entry.h"
#include "features/location_provider/aux_localization_status.h"
#include "features/location_provider/point_pdf.h"
#include "features/location_provider/points_map.h"
#include "features/location_provider/robot_floor_status.h"
#include "robot_platforms/detail/kairon_error_handler.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/fake_robot.h"
#include "support/json_text.h"
#include "system/util/async_synchronizer.h"

#include <boost/asio/error.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

namespace vemo::robot_platforms::detail {
namespace {

using boost::system::error_code;
using pilotdeck::test::compactJson;
using pilotdeck::test::FakeRobot;
using system::util::invokeSync;
namespace lp = features::location_provider;

Json::Value parse(const char* text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

boost::shared_ptr<KaironTcpClient> connectedTo(FakeRobot& robot)
{
    auto client = KaironTcpClient::create();
    std::promise<error_code> connected;
    client->connect("127.0.0.1", robot.port(), [&](const error_code& error) { connected.set_value(error); });
    EXPECT_FALSE(connected.get_future().get());
    return client;
}

// Summary of a typed result: "<error value>|<result text>".
using Summary = std::function<void(const error_code&, const std::string&)>;

struct CommandCase {
    const char* name;
    std::function<void(KaironTcpClient&, Summary)> call;
    const char* word;
    const char* args;
    const char* reply;
    const char* result;
};

Pose samplePose()
{
    Pose pose;
    pose.x = 1;
    pose.yaw = 0.5;
    return pose;
}

core::PoseEntry sampleDock()
{
    core::PoseEntry dock;
    dock.name = "d1";
    dock.pose = samplePose();
    return dock;
}

lp::Map samplePointsMap() { return lp::PointsMap(9); }

std::string text(const lp::Map& map)
{
    return map.isNull() ? "empty" : std::to_string(static_cast<int>(map.getMapType())) + "@" +
                                        std::to_string(map.getMapTimestamp());
}

constexpr const char* pointsMapJson = R"({"points":[],"timestamp":9,"type":1})";

std::string text(bool value) { return value ? "true" : "false"; }
std::string text(int value) { return std::to_string(value); }
std::string text(const Pose& p) { return std::to_string(p.x) + "," + std::to_string(p.yaw); }

const std::vector<CommandCase>& locationCases()
{
    static const std::vector<CommandCase> cases = {
        {"getMapData without area", [](KaironTcpClient& c, Summary s) {
             c.getMapData(lp::MapType(1), RectangleF(1, 1, 0, 0), lp::MapKind(10),
                          [s](auto& e, const lp::Map& m) { s(e, text(m)); });
         }, "getmapdata", R"({"kind":10,"partially":false,"type":1})", pointsMapJson, "1@9"},
        {"getMapData with area", [](KaironTcpClient& c, Summary s) {
             c.getMapData(lp::MapType(0), RectangleF(-1, 2, 0, 2), lp::MapKind(0),
                          [s](auto& e, const lp::Map& m) { s(e, text(m)); });
         }, "getmapdata", R"({"area":{"height":2.0,"width":0.0,"x":-1.0,"y":2.0},"kind":0,"partially":false,"type":0})",
         pointsMapJson, "1@9"},
        {"setMapData", [](KaironTcpClient& c, Summary s) {
             c.setMapData(samplePointsMap(), lp::MapType(1), lp::MapKind(20), true,
                          [s](auto& e, bool v) { s(e, text(v)); });
         }, "setmapdata", R"({"kind":20,"map":{"points":[],"timestamp":9,"type":1},"partially":true,"type":1})",
         "true", "true"},
        {"setMapAndPose", [](KaironTcpClient& c, Summary s) {
             c.setMapAndPose(samplePose(), samplePointsMap(), lp::MapType(1), lp::MapKind(10), false,
                             [s](auto& e, bool v) { s(e, text(v)); });
         }, "setmapandpose",
         R"([{"kind":10,"map":{"points":[],"timestamp":9,"type":1},"partially":false,"type":1},)"
         R"({"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0}])",
         R"({"code":1})", "true"},
        {"getKnownArea", [](KaironTcpClient& c, Summary s) {
             c.getKnownArea(lp::MapType(0), lp::MapKind(10), [s](auto& e, const RectangleF& r) {
                 s(e, std::to_string(r.width));
             });
         }, "getknownarea", R"({"kind":10,"partially":false,"type":0})", R"({"x":1,"y":2,"width":3,"height":4})", "3.000000"},
        {"clearMap", [](KaironTcpClient& c, Summary s) {
             c.clearMap(lp::MapKind(10), [s](auto& e, bool v) { s(e, text(v)); });
         }, "clearmap", "10", "true", "true"},
        {"getMapKinds", [](KaironTcpClient& c, Summary s) {
             c.getMapKinds([s](auto& e, const std::vector<lp::MapKind>& v) { s(e, std::to_string(v.size())); });
         }, "getmapkinds", "null", "[0, 10, 2.9]", "3"},
        {"getLocation", [](KaironTcpClient& c, Summary s) {
             c.getLocation([s](auto& e, const Location& l) { s(e, std::to_string(l.y)); });
         }, "getlocation", "null", R"({"x":1,"y":2,"z":0})", "2.000000"},
        {"getPose", [](KaironTcpClient& c, Summary s) { c.getPose([s](auto& e, const Pose& p) { s(e, text(p)); }); },
         "getpose", "null", R"({"x":1,"yaw":0.5})", "1.000000,0.500000"},
        {"setPose", [](KaironTcpClient& c, Summary s) {
             c.setPose(samplePose(), [s](auto& e, bool v) { s(e, text(v)); });
         }, "setpose", R"({"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0})", R"({"code":1})", "true"},
        {"getMapLocalization", [](KaironTcpClient& c, Summary s) {
             c.getMapLocalization([s](auto& e, bool v) { s(e, text(v)); });
         }, "getlocalization", "null", "false", "false"},
        {"setMapLocalization", [](KaironTcpClient& c, Summary s) {
             c.setMapLocalization(false, [s](auto& e, bool v) { s(e, text(v)); });
         }, "setlocalization", R"({"value":false})", "true", "true"},
        {"getMapUpdate", [](KaironTcpClient& c, Summary s) {
             c.getMapUpdate(lp::MapKind(20), [s](auto& e, bool v) { s(e, text(v)); });
         }, "getupdate", R"({"kind":20})", "true", "true"},
        {"setMapUpdate", [](KaironTcpClient& c, Summary s) {
             c.setMapUpdate(true, lp::MapKind(0), [s](auto& e, bool v) { s(e, text(v)); });
         }, "setupdate", R"({"kind":0,"value":true})", "true", "true"},
        {"getLoopClosure", [](KaironTcpClient& c, Summary s) {
             c.getLoopClosure([s](auto& e, bool v) { s(e, text(v)); });
         }, "getloopclosure", "null", "true", "true"},
        {"setLoopClosure", [](KaironTcpClient& c, Summary s) {
             c.setLoopClosure(true, [s](auto& e, bool v) { s(e, text(v)); });
         }, "setloopclosure", R"({"value":true})", "true", "true"},
        {"getLocalizationQuality", [](KaironTcpClient& c, Summary s) {
             c.getLocalizationQuality([s](auto& e, int v) { s(e, text(v)); });
         }, "getlocalizationquality", "null", "87", "87"},
        {"getAuxLocation", [](KaironTcpClient& c, Summary s) {
             c.getAuxLocation([s](auto& e, const lp::PointPDF& p) { s(e, std::to_string(p.id)); });
         }, "getauxlocation", "null", R"({"id":4,"location":{"x":1,"y":2,"z":0}})", "4"},
        {"getHomePose", [](KaironTcpClient& c, Summary s) {
             c.getHomePose([s](auto& e, const boost::optional<Pose>& p) { s(e, p ? text(*p) : "none"); });
         }, "gethomepose", "null", R"({"optional":false,"x":3})", "none"},
        {"setHomePose", [](KaironTcpClient& c, Summary s) {
             c.setHomePose(samplePose(), [s](auto& e, bool v) { s(e, text(v)); });
         }, "sethomepose", R"({"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0})", "true", "true"},
        {"getHomeDocks", [](KaironTcpClient& c, Summary s) {
             c.getHomeDocks([s](auto& e, const std::vector<core::PoseEntry>& v) {
                 s(e, v.size() == 1 ? v[0].name : "?");
             });
         }, "gethomedocks", "null", R"([{"name":"d7"}])", "d7"},
        {"setHomeDocks", [](KaironTcpClient& c, Summary s) {
             c.setHomeDocks({}, [s](auto& e, bool v) { s(e, text(v)); });
         }, "sethomedocks", "[]", "true", "true"},
        {"addHomeDock", [](KaironTcpClient& c, Summary s) {
             c.addHomeDock(sampleDock(), [s](auto& e, const core::PoseEntry& d) { s(e, d.name); });
         }, "addhomedock",
         R"({"flags":0,"metadata":null,"name":"d1","pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},"tags":[]})",
         R"({"name":"d2"})", "d2"},
        {"registerHomeDock", [](KaironTcpClient& c, Summary s) {
             c.registerHomeDock({}, [s](auto& e, const core::PoseEntry& d) { s(e, d.name); });
         }, "registerhomedock", R"({"metadata":null})", R"({"name":"d3"})", "d3"},
        {"editHomeDock", [](KaironTcpClient& c, Summary s) {
             core::PoseEntry dock = sampleDock();
             dock.metadata = {{"k", "v"}};
             c.editHomeDock(dock, [s](auto& e, bool v) { s(e, text(v)); });
         }, "edithomedock",
         R"({"flags":0,"metadata":{"k":"v"},"name":"d1","pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},"tags":[]})",
         "true", "true"},
        {"eraseHomeDock", [](KaironTcpClient& c, Summary s) {
             c.eraseHomeDock("", [s](auto& e, bool v) { s(e, text(v)); });
         }, "erasehomedock", R"("")", "true", "true"},
        {"clearHomeDocks", [](KaironTcpClient& c, Summary s) {
             c.clearHomeDocks([s](auto& e, bool v) { s(e, text(v)); });
         }, "clearhomedocks", "null", "true", "true"},
        {"getAuxLocalizationStatus", [](KaironTcpClient& c, Summary s) {
             c.getAuxLocalizationStatus(lp::AuxLocalizationSource(2), [s](auto& e, const lp::AuxLocalizationStatus& st) {
                 s(e, text(st.isSupported));
             });
         }, "getauxlocalizationstatus", R"({"source":2})", R"({"source":2,"isSupported":true})", "true"},
        {"publishAuxiliaryPose", [](KaironTcpClient& c, Summary s) {
             c.publishAuxiliaryPose("uwb", samplePose(), [s](auto& e) { s(e, "done"); });
         }, "publishauxiliarypose",
         R"({"pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},"source":"uwb"})", "{}", "done"},
        {"getImuInRobotCoordinate", [](KaironTcpClient& c, Summary s) {
             c.getImuInRobotCoordinate([s](auto& e, const boost::optional<core::Imu>& imu) {
                 s(e, imu ? std::to_string(imu->timestamp) + "," + std::to_string(imu->acc.z()) : "none");
             });
         }, "getimuinrobotcoordinate", "null", R"({"optional":true,"timestamp":5,"acc":{"x":0,"y":0,"z":9.5}})",
         "5,9.500000"},
        {"updateRobotFloorStatus", [](KaironTcpClient& c, Summary s) {
             lp::RobotFloorStatus status;
             status.building = "B";
             status.floor = "3";
             c.updateRobotFloorStatus(status, [s](auto& e, bool v) { s(e, text(v)); });
         }, "updaterobotfloorstatus", R"({"building":"B","floor":"3"})", "true", "true"},
        {"getRobotFloorStatus", [](KaironTcpClient& c, Summary s) {
             c.getRobotFloorStatus([s](auto& e, const boost::optional<lp::RobotFloorStatus>& st) {
                 s(e, st ? st->floor : "none");
             });
         }, "getrobotfloorstatus", "null", R"({"building":"B","floor":"7"})", "7"},
    };
    return cases;
}

TEST(KaironTcpClientLocationCommands, each_operation_sends_its_word_and_args_and_decodes_its_reply)
{
    FakeRobot robot;
    for (const CommandCase& c : locationCases())
        robot.on(c.word, FakeRobot::reply(parse(c.reply)));
    auto client = connectedTo(robot);
    std::size_t sent = 0;
    for (const CommandCase& c : locationCases()) {
        std::promise<std::string> outcome;
        c.call(*client, [&](const error_code& error, const std::string& result) {
            outcome.set_value(std::to_string(error.value()) + "|" + result);
        });
        EXPECT_EQ(outcome.get_future().get(), std::string("0|") + c.result) << c.name;
        ASSERT_TRUE(robot.waitForRequests(++sent));
        const Json::Value request = robot.requests().back();
        EXPECT_EQ(request["command"].asString(), c.word) << c.name;
        EXPECT_EQ(compactJson(request["args"]), compactJson(c.args)) << c.name;
    }
}

TEST(KaironTcpClient, host_is_empty_before_connect_and_the_given_text_after)
{
    auto client = KaironTcpClient::create();
    EXPECT_EQ(client->getHost(), "");
    std::promise<error_code> outcome;
    client->connect("127.0.0.1", FakeRobot::unusedPort(), [&](const error_code& e) { outcome.set_value(e); });
    EXPECT_TRUE(outcome.get_future().get());
    EXPECT_EQ(client->getHost(), "127.0.0.1");
}

TEST(KaironTcpClient, operation_after_a_failed_connect_completes_with_the_error_and_default)
{
    auto client = KaironTcpClient::create();
    std::promise<error_code> connected;
    client->connect("127.0.0.1", FakeRobot::unusedPort(), [&](const error_code& e) { connected.set_value(e); });
    const error_code failure = connected.get_future().get();
    // The connect callback runs just before the connection closes, so the
    // request may still be taken and then completed by the close.
    std::promise<std::pair<error_code, int>> outcome;
    client->getLocalizationQuality([&](const error_code& e, int v) { outcome.set_value({e, v}); });
    auto future = outcome.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const auto [error, quality] = future.get();
    EXPECT_EQ(error, failure);
    EXPECT_EQ(quality, 0);
}

TEST(KaironTcpClient, unconvertible_reply_completes_with_parse_invalid_and_the_default)
{
    FakeRobot robot;
    robot.on("getpose", FakeRobot::reply(Json::Value("oops")));
    robot.on("gethomedocks", FakeRobot::reply(Json::Value("oops")));
    robot.on("getmapdata", FakeRobot::reply(Json::Value(7)));
    robot.on("getimuinrobotcoordinate", FakeRobot::reply(Json::Value("oops")));
    auto client = connectedTo(robot);
    EXPECT_THROW(invokeSync<Pose>([&](auto done) { client->getPose(done); }), ParseInvalidException);
    EXPECT_THROW(invokeSync<std::vector<core::PoseEntry>>([&](auto done) { client->getHomeDocks(done); }),
                 ParseInvalidException);
    EXPECT_THROW(invokeSync<lp::Map>([&](auto done) {
        client->getMapData(lp::MapType(0), RectangleF(), lp::MapKind(0), done);
    }), ParseInvalidException);
    EXPECT_THROW(invokeSync<boost::optional<core::Imu>>([&](auto done) { client->getImuInRobotCoordinate(done); }),
                 ParseInvalidException);
}

TEST(KaironTcpClientBlocking, returns_the_value_of_the_reply)
{
    FakeRobot robot;
    robot.on("getlocalizationquality", FakeRobot::replyAfter(std::chrono::milliseconds(20), Json::Value(66)));
    auto client = connectedTo(robot);
    EXPECT_EQ(invokeSync<int>([&](auto done) { client->getLocalizationQuality(done); }), 66);
}

TEST(KaironTcpClientBlocking, error_word_of_the_robot_throws_its_exception)
{
    FakeRobot robot;
    robot.on("clearmap", FakeRobot::reply(parse(R"({"code":0,"codestr":"unsupported_command"})")));
    auto client = connectedTo(robot);
    EXPECT_THROW(invokeSync<bool>([&](auto done) { client->clearMap(lp::MapKind(0), done); }),
                 UnsupportedCommandException);
}

TEST(KaironTcpClientBlocking, closed_connection_throws_at_once)
{
    FakeRobot robot;
    auto client = connectedTo(robot);
    client->disconnect();
    // The close reaches the connection on its IO thread; wait until a request sees it.
    for (int i = 0; i < 200; ++i) {
        try {
            invokeSync<bool>([&](auto done) { client->getLoopClosure(done); }, 50);
        } catch (const ConnectionLostException&) {
            break;
        } catch (const ConnectionFailException&) {
            break;
        } catch (const ConnectionTimeOutException&) {
        }
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_ANY_THROW(invokeSync<bool>([&](auto done) { client->getLoopClosure(done); }, 5000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(KaironTcpClientBlocking, silent_robot_times_out_with_connection_timeout)
{
    FakeRobot robot;
    auto client = connectedTo(robot);
    EXPECT_THROW(invokeSync<Pose>([&](auto done) { client->getPose(done); }, 100), ConnectionTimeOutException);
    EXPECT_THROW(invokeSync<void>([&](auto done) { client->publishAuxiliaryPose("s", Pose(), done); }, 100),
                 ConnectionTimeOutException);
}

TEST(KaironTcpClientBlocking, robot_closing_the_connection_fails_the_waiting_call)
{
    FakeRobot robot;
    robot.on("getpose", FakeRobot::closeMidReply(parse(R"({"x":1})")));
    auto client = connectedTo(robot);
    EXPECT_THROW(invokeSync<Pose>([&](auto done) { client->getPose(done); }), ConnectionFailException);
}

TEST(KaironTcpClientBlocking, destroying_the_client_completes_waiting_calls_with_operation_aborted)
{
    FakeRobot robot;
    auto client = connectedTo(robot);
    std::promise<error_code> outcome;
    client->getPose([&](const error_code& e, const Pose&) { outcome.set_value(e); });
    ASSERT_TRUE(robot.waitForRequests(1));
    auto future = outcome.get_future();
    std::thread waiter([&] {
        EXPECT_THROW(invokeSync<bool>([&](auto done) { client->getLoopClosure(done); }, 10000), std::exception);
    });
    ASSERT_TRUE(robot.waitForRequests(2));
    client->disconnect();
    waiter.join();
    client.reset();
    EXPECT_EQ(future.get(), boost::asio::error::operation_aborted);
}

TEST(KaironTcpClientBlocking, blocking_call_from_a_callback_on_the_io_thread_fails_at_once)
{
    FakeRobot robot;
    robot.on("getpose", FakeRobot::reply(parse(R"({"x":1})")));
    auto client = connectedTo(robot);
    std::promise<std::string> outcome;
    client->getPose([&](const error_code&, const Pose&) {
        try {
            invokeSync<bool>([&](auto done) { client->getLoopClosure(done); }, 10000);
            outcome.set_value("returned");
        } catch (const std::logic_error&) {
            outcome.set_value("refused");
        } catch (...) {
            outcome.set_value("other");
        }
    });
    auto future = outcome.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(future.get(), "refused");
}

TEST(KaironTcpClient, operations_of_later_groups_refuse_before_sending)
{
    FakeRobot robot;
    auto client = connectedTo(robot);
    EXPECT_THROW(client->getSystemResource([](auto&, auto&) {}), std::logic_error);
    EXPECT_EQ(robot.requests().size(), 0u);
}

} // namespace
} // namespace vemo::robot_platforms::detail
