#include "controller/kdk_controller_impl.h"

#include "system/codec/json_codec.h"
#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/map_json.h"
#include "support/connect_replies.h"
#include "support/app/scripted_client_factory.h"
#include "support/fake_robot.h"
#include "support/source_log_capture.h"
#include "support/stepped_time.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using pilotdeck::test::FakeRobot;
using pilotdeck::test::ScriptedClient;
using pilotdeck::test::ScriptedClientFactory;
using pilotdeck::test::SteppedTime;
using std::chrono::milliseconds;
using Agent = pilot_deck::NrvnRobotControllerSignalAgent;
namespace lp = features::location_provider;

Json::Value poseReply(double x)
{
    Json::Value pose;
    pose["x"] = x;
    pose["yaw"] = 0.5;
    return pose;
}

// Connecting answered, and a pose.
void answerConnectAndPose(FakeRobot& robot)
{
    pilotdeck::test::answerConnectRequests(robot);
    robot.on("getpose", FakeRobot::reply(poseReply(1)));
}

std::shared_ptr<Controller> connectedTo(FakeRobot& robot, ControllerOptions options = {})
{
    options.connectDeadline = milliseconds(2000);
    options.deviceInfoWait = milliseconds(1000);
    auto controller = Controller::create(options);
    const auto result = controller->asyncConnect("127.0.0.1", robot.port());
    if (result.wait_for(boost::chrono::seconds(10)) != boost::future_status::ready || result.get().code != 0) {
        ADD_FAILURE() << "no connection";
        return nullptr;
    }
    return controller;
}

// How often each command reached the robot from the frame `from` on.
std::map<std::string, int> commandCounts(const FakeRobot& robot, size_t from = 0)
{
    std::map<std::string, int> counts;
    const auto requests = robot.requests();
    for (size_t i = from; i < requests.size(); ++i)
        ++counts[requests[i]["command"].asString()];
    return counts;
}

bool eventually(const std::function<bool()>& done, milliseconds limit = milliseconds(10000))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
}

// One base tick of the status clock: the cycle it lets run has gone back to
// sleep, and its replies have reached their handlers (a request sent after
// them on the one connection is answered after them), so every item the next
// cycle finds due is sent again.
bool runOneCycle(Controller& controller, SteppedTime& time)
{
    time.step(milliseconds(20));
    return time.waitForSleeper() &&
           controller.getKdkVersion().wait_for(boost::chrono::seconds(10)) == boost::future_status::ready;
}

TEST(KdkControllerImplStatus, each_item_is_polled_on_its_interval_and_the_pose_is_announced_on_change)
{
    FakeRobot robot;
    answerConnectAndPose(robot);
    // Well past every interval, as the steady clock is, so each item falls due at the first cycle.
    const auto time = boost::make_shared<SteppedTime>(std::chrono::hours(1));
    ControllerOptions options;
    options.statusTime = time;
    const auto controller = connectedTo(robot, options);
    ASSERT_TRUE(controller);
    std::atomic<int> poseChanges{0};
    QObject::connect(controller->getSignalAgent(), &Agent::signalRobotPoseChanged,
                     [&](const core::Pose&, const core::Pose&) { ++poseChanges; });
    const size_t before = robot.requests().size();
    controller->setPollIntervals();
    ASSERT_TRUE(time->waitForSleeper());
    // 1.2 s of the clock.
    for (int cycle = 0; cycle < 60; ++cycle)
        ASSERT_TRUE(runOneCycle(*controller, *time)) << "cycle " << cycle;
    auto counts = commandCounts(robot, before);
    time->release();
    controller->disconnect();

    // Map windows around the robot at x 1: 16 m for the explorer and hidden maps, 60 m for the local hidden map.
    const auto text = [](const core::RectangleF& area) { return core::toJson(area).toStyledString(); };
    std::map<int, std::string> windows;
    for (const Json::Value& request : robot.requests()) {
        const Json::Value& args = request["args"];
        if (request["command"] == "getmapdata" && args.isMember("area"))
            windows[args["kind"].asInt()] = text(core::fromJson<core::RectangleF>(args["area"]));
    }
    const auto window = [&](float x, float y, float size) { return text(core::RectangleF(x, y, size, size)); };
    EXPECT_EQ(windows[0], window(-7, -8, 16));
    EXPECT_EQ(windows[30], window(-7, -8, 16));
    EXPECT_EQ(windows[40], window(-29, -30, 60));

    // Every 20 ms; the laser when more than 100 ms have passed, every sixth cycle.
    // This robot answers the flags and the laser "unsupported", items it must
    // have: the failure is thrown at the next due time instead of a request,
    // so they go out at every other one.
    EXPECT_EQ(counts["getpose"], 60);
    EXPECT_EQ(counts["getupdate"], 2 * 30);  // the mapping and the UWB-mapping flags
    EXPECT_EQ(counts["getlaserscan"], 5);    // of 10 due times
    // Every 7 s: once, at the first cycle.
    EXPECT_EQ(counts["getsensors"], 1);
    // Due again after 1 s, but unsupported at its first answer and no longer asked.
    EXPECT_EQ(counts["getpowerstatus"], 1);
    // Connecting announced the pose; the same pose again is no change.
    EXPECT_EQ(poseChanges, 0);
    core::Pose pose;
    controller->getCachedPose(pose);
    EXPECT_EQ(pose.x, 1);
}

// The robot holds its pose answer until the test lets it go, so the check
// counts cycles, not seconds: a loaded machine only makes it wait longer.
TEST(KdkControllerImplStatus, a_robot_holding_its_pose_answer_does_not_slow_the_cycle)
{
    // Declared before the robot, whose thread runs the responder to the end.
    std::mutex heldMutex;
    bool released = false;
    std::vector<std::pair<std::shared_ptr<pilotdeck::test::FakeRobotPeer>, std::string>> held;
    FakeRobot robot;
    answerConnectAndPose(robot);
    const auto controller = connectedTo(robot);
    ASSERT_TRUE(controller);
    robot.on("getpose", [&](const Json::Value& request, pilotdeck::test::FakeRobotPeer& peer) {
        std::lock_guard<std::mutex> lock(heldMutex);
        if (released)
            peer.send(FakeRobot::replyFrame(request, poseReply(2)));
        else
            held.emplace_back(peer.shared_from_this(), FakeRobot::replyFrame(request, poseReply(2)));
    });
    pilotdeck::test::SourceLogCapture staleLog("pilotdeck.ctrl.AsyncTask");
    const size_t before = robot.requests().size();
    controller->setPollIntervals();
    std::map<std::string, int> counts;
    ASSERT_TRUE(eventually([&] {
        counts = commandCounts(robot, before);
        return counts["getlocalization"] >= 15 && counts["getlaserscan"] >= 4;
    }));
    // The slow item stays outstanding and is not sent again, unless the stale
    // sweep gave it up first (which only a very slow cycle lives to see).
    const std::vector<std::string> sweeps = staleLog.texts();
    const auto staleResets = std::count_if(sweeps.begin(), sweeps.end(), [](const std::string& line) {
        const std::string tail = ", robot_pose";
        return line.rfind("request timeout: ", 0) == 0 && line.size() > tail.size() &&
               line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    });
    EXPECT_GE(counts["getpose"], 1);
    EXPECT_LE(counts["getpose"], 1 + staleResets);
    {
        std::lock_guard<std::mutex> lock(heldMutex);
        released = true;
        for (auto& [peer, frame] : held)
            peer->send(frame);
        // The peers belong to the robot's thread, which ends before these would.
        held.clear();
    }
    core::Pose pose;
    EXPECT_TRUE(eventually([&] {
        controller->getCachedPose(pose);
        return pose.x == 2;
    }));
    controller->disconnect();
}

Json::Value bitmapReply(float x, float y, float resolution)
{
    lp::BitmapMap map;
    map.setMapData(core::Vector2f(x, y), Eigen::Vector2i(2, 2), resolution, {1, 2, 3, 4}, 7);
    return core::toJson(lp::Map(map));
}

Json::Value errorReply(const char* word)
{
    Json::Value result;
    result["code"] = 0;
    result["codestr"] = word;
    return result;
}

struct MapSignals {
    explicit MapSignals(Controller& controller)
    {
        QObject::connect(controller.getSignalAgent(), &Agent::signalClearMap, [this](lp::MapKind kind) {
            std::lock_guard<std::mutex> lock(mutex);
            if (cleared.empty())
                firstClear = std::chrono::steady_clock::now();
            cleared.push_back(static_cast<int>(kind));
        });
        QObject::connect(controller.getSignalAgent(), &Agent::signalMapUpdated,
                         [this](lp::MapType type, lp::MapKind kind, const lp::Map& map, bool partial) {
                             std::lock_guard<std::mutex> lock(mutex);
                             const auto& position = map.getMapPosition();
                             const auto& dimension = map.getMapDimension();
                             updates.push_back(std::to_string(static_cast<int>(kind)) + " type " +
                                               std::to_string(static_cast<int>(type)) + (partial ? " partial " : " ") +
                                               std::to_string(int(position.x())) + "," + std::to_string(int(position.y())) +
                                               " " + std::to_string(dimension.x()) + "x" +
                                               std::to_string(dimension.y()));
                         });
    }
    std::mutex mutex;
    std::vector<int> cleared;
    std::chrono::steady_clock::time_point firstClear;
    std::vector<std::string> updates;
};

TEST(KdkControllerImplStatus, confirmed_clearing_resyncs_the_known_area_in_tiles_with_placeholders_for_explorer_tiles)
{
    // When the robot confirmed: the controller learns of it later, and this thread later still.
    std::atomic<std::chrono::steady_clock::time_point> confirmed{};
    FakeRobot robot;
    answerConnectAndPose(robot);
    robot.on("clearmap", [&confirmed](const Json::Value& request, pilotdeck::test::FakeRobotPeer& peer) {
        confirmed = std::chrono::steady_clock::now();
        FakeRobot::reply(true)(request, peer);
    });
    // Only the first tile of each kind arrives; every other map request fails.
    robot.on("getmapdata", [](const Json::Value& request, pilotdeck::test::FakeRobotPeer& peer) {
        const Json::Value& area = request["args"]["area"];
        const bool first = area["x"].asFloat() == -10 && area["y"].asFloat() == 5 && area["width"].asFloat() == 100;
        FakeRobot::reply(first ? bitmapReply(-10, 5, 0.5f) : errorReply("operation_fail"))(request, peer);
    });
    Json::Value flat;
    flat["x"] = -10;
    flat["y"] = 5;
    flat["width"] = 250;
    flat["height"] = 0;
    robot.on("getknownarea", FakeRobot::reply(flat));
    ControllerOptions options;
    options.syncAfterMapCleared = milliseconds(300);
    const auto controller = connectedTo(robot, options);
    ASSERT_TRUE(controller);
    MapSignals seen(*controller);
    controller->setPollIntervals();

    const auto cleared = controller->clearMap(lp::MapKind::Explorer);
    ASSERT_EQ(cleared.wait_for(boost::chrono::seconds(5)), boost::future_status::ready);
    ASSERT_TRUE(cleared.get().result);
    // A known area without height: nothing is fetched and the synchronisation stays due.
    ASSERT_TRUE(eventually([&] { return commandCounts(robot)["getknownarea"] >= 2; }));
    EXPECT_TRUE(controller->isFullMapSyncPending());
    {
        std::lock_guard<std::mutex> lock(seen.mutex);
        EXPECT_TRUE(seen.cleared.empty());
    }
    flat["height"] = 120;
    robot.on("getknownarea", FakeRobot::reply(flat));
    ASSERT_TRUE(eventually([&] { return !controller->isFullMapSyncPending(); }));
    controller->disconnect();

    std::lock_guard<std::mutex> lock(seen.mutex);
    EXPECT_GE(seen.firstClear - confirmed.load(), milliseconds(300) - milliseconds(50));
    EXPECT_EQ(seen.cleared, (std::vector<int>{0, 10, 30}));
    // The placeholder at 0.5 m is 200 cells a block, cut to each tile.
    EXPECT_EQ(seen.updates, (std::vector<std::string>{
                                   "0 type 0 partial -10,5 2x2", "0 type 0 partial 90,5 200x200",
                                   "0 type 0 partial 190,5 100x200", "0 type 0 partial -10,105 200x40",
                                   "0 type 0 partial 90,105 200x40", "0 type 0 partial 190,105 100x40",
                                   "10 type 0 partial -10,5 2x2", "30 type 0 partial -10,5 2x2"}));
}

// Status cycles against a scripted robot whose pose request fails with a connection time-out.
struct TimingOutRobot {
    explicit TimingOutRobot(bool otherItemsAnswer)
        : factory(std::make_shared<ScriptedClientFactory>([otherItemsAnswer](ScriptedClient& client) {
              Json::Value version;
              version["timestamp"] = 1;
              version["kdk_version"] = "3.1.0";
              client.on("getkdkversion", ScriptedClient::reply(version));
              client.on("getdeviceinfo", ScriptedClient::reply(Json::Value(Json::objectValue)));
              client.on("getpose", ScriptedClient::fail(1, ScriptedClient::Delivery::OtherThread));
              if (otherItemsAnswer)
                  client.on("getlocalization", ScriptedClient::reply(true, ScriptedClient::Delivery::OtherThread));
          }))
    {
        ControllerOptions options;
        options.clientFactory = factory;
        controller = std::dynamic_pointer_cast<KdkControllerImpl>(Controller::create(options));
        const auto result = controller->asyncConnect("robot.test", 1448);
        EXPECT_EQ(result.wait_for(boost::chrono::seconds(5)), boost::future_status::ready);
        EXPECT_EQ(result.get().code, 0) << result.get().message;
        controller->setPollIntervals();
    }
    ~TimingOutRobot() { controller->disconnect(); }

    std::shared_ptr<ScriptedClientFactory> factory;
    std::shared_ptr<KdkControllerImpl> controller;
};

TEST(KdkControllerImplStatus, six_connection_time_outs_in_a_row_stop_the_controller)
{
    TimingOutRobot robot(false);
    ASSERT_TRUE(eventually([&] { return robot.controller->state() == ControllerState::disconnected; }));
    EXPECT_EQ(robot.controller->getHealthStatus() & Controller::HealthStatusFailure, Controller::HealthStatusFailure);
}

TEST(KdkControllerImplStatus, answers_between_time_outs_keep_the_connection)
{
    TimingOutRobot robot(true);
    std::this_thread::sleep_for(milliseconds(600));
    EXPECT_EQ(robot.controller->state(), ControllerState::connected);
    EXPECT_EQ(robot.controller->getHealthStatus(), 0u);
}

TEST(KdkControllerImplStatus, paused_status_thread_sends_nothing)
{
    FakeRobot robot;
    answerConnectAndPose(robot);
    const auto controller = connectedTo(robot);
    ASSERT_TRUE(controller);
    controller->pauseStatusUpdate();
    controller->setPollIntervals();
    const size_t before = robot.requests().size();
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_EQ(robot.requests().size(), before);
    EXPECT_TRUE(controller->isStatusUpdatePaused());
    controller->resumeStatusUpdate();
    EXPECT_TRUE(robot.waitForRequests(before + 5, milliseconds(5000)));
    controller->disconnect();
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
