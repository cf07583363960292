/*
 * Drives a controller against scripted robot clients and checks which words and arguments go out
 * and how replies, errors and silence come back. ScriptedController connects on construction
 * through its own factory, and tests then replace single answers with on() and read calls(). A
 * script's delivery decides whether a reply arrives inside the call, from another thread or never.
 * Futures are empty when the controller is not running; otherwise failureName turns their outcome
 * into text. Poll requests land in the same call list, so tests that count calls leave the poll
 * intervals unset.
 */
#include "controller/kdk_controller_impl.h"

#include "actions/move_action.h"
#include "actions/sweep_move_action.h"
#include "core/direction.h"
#include "core/location.h"
#include "core/pose.h"
#include "core/pose_entry.h"
#include "core/rotation.h"
#include "core/sensor_mask.h"
#include "features/artifact_provider/artifact_usage.h"
#include "features/artifact_provider/rectangle_area.h"
#include "features/location_provider/points_map.h"
#include "features/motion_planner/action_options.h"
#include "features/motion_planner/move_options.h"
#include "features/motion_planner/path.h"
#include "features/sweep_motion_options.h"
#include "features/system_resource/device_info.h"
#include "features/system_resource/kairon_private_config.h"
#include "features/system_resource/lidar_extrinsic_calibration_data.h"
#include "features/system_resource/operation_audit_log.h"
#include "robot_platforms/detail/objects/system_resource_info.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/connect_replies.h"
#include "support/app/scripted_client_factory.h"
#include "support/default_log_capture.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;
using pilotdeck::test::ScriptedClientFactory;
using Delivery = ScriptedClient::Delivery;
namespace ap = features::artifact_provider;
namespace lp = features::location_provider;

// What connecting asks of a robot, answered on the client's own thread.
void answerConnects(ScriptedClient& client)
{
    // The replies come from another thread, so connecting has to wait for them as it would for a
    // robot. Without both scripts a connect has no version or device information to work with.
    client.on("getkdkversion", ScriptedClient::reply(pilotdeck::test::versionReply("3.2.1"), Delivery::OtherThread));
    client.on("getdeviceinfo", ScriptedClient::reply(pilotdeck::test::deviceReply("SN-31"), Delivery::OtherThread));
}

// A controller connected through scripted robot clients.
struct ScriptedController {
    explicit ScriptedController(ControllerOptions options = {})
        : factory(std::make_shared<ScriptedClientFactory>(answerConnects))
    {
        // Set after the caller's options are taken in, so the factory and the wait of 200 ms
        // replace whatever the caller put there.
        options.clientFactory = factory;
        options.requestWait = std::chrono::milliseconds(200);
        controller = Controller::create(options);
        // An ASSERT that fails inside connect() returns from that method alone. The constructor
        // still completes and the test goes on, with the failure recorded.
        connect();
    }
    // Disconnects before the members go, also when a test leaves early through an ASSERT.
    ~ScriptedController() { controller->disconnect(); }

    void connect()
    {
        // The host name is a label here, since the scripted factory supplies the client.
        const auto result = controller->asyncConnect("robot.test", 1448);
        ASSERT_EQ(result.wait_for(boost::chrono::seconds(5)), boost::future_status::ready);
        ASSERT_EQ(result.get().code, 0) << result.get().message;
    }
    // The client of the latest connection. After a reconnect this is a new object, and scripts set
    // on the earlier one do not carry over.
    ScriptedClient& client() { return *factory->clients().back(); }

    // Shared with the controller's options; kept here so that tests can reach the clients it made,
    // including those of past connections.
    std::shared_ptr<ScriptedClientFactory> factory;
    std::shared_ptr<Controller> controller;
};

// Gives the exception's name, an empty string for success, or "no outcome" for an empty future or
// one not settled in 5 s. Comparing with "" therefore checks for success, and a request that hangs
// fails the test instead of blocking it. Exceptions outside the SDK's family pass through.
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
    // One connect makes one client.
    ASSERT_EQ(robot.factory->clients().size(), 1u);
    std::vector<std::string> words;
    for (const auto& call : robot.client().calls())
        words.push_back(call.word);
    // The first polls settle what this robot supports; then the device
    // information; the impact sensors last, which the connect cannot do without.
    EXPECT_EQ(words, (std::vector<std::string>{"getrobotconfig", "getbinaryconfig", "getrobotfeaturesinfo", "getpose",
                                               "getmapdata", "getmapdata", "getloopclosure", "getlines",
                                               "getrobottrack", "getpois", "getkdkversion", "getdeviceinfo",
                                               "getsensors"}));
    // The controller must hold the very client the factory made, not another one with the same
    // answers.
    EXPECT_EQ(robot.controller->getPlatformClient(), robot.factory->clients().back());
    ControllerDeviceInfo info;
    robot.controller->getCachedDeviceInfo(info);
    EXPECT_EQ(info.robotId, "SN-31");
    // The numbers are parsed from the scripted version "3.2.1": major 3, minor 2.
    EXPECT_EQ(info.kdkMajorVersion, 3);
    EXPECT_EQ(info.kdkMinorVersion, 2);

    // Connects again without a disconnect, which must produce a second client instead of reusing
    // the first.
    robot.connect();
    EXPECT_EQ(robot.factory->clients().size(), 2u);
}

// A connection whose end leaves its unanswered requests unanswered for a while,
// as a TCP client does until its IO thread has closed the socket.
class SlowClosingFactory : public ScriptedClientFactory {
public:
    using ScriptedClientFactory::ScriptedClientFactory;
    // Does nothing, so requests still open on the old client get no error when the controller
    // disconnects.
    void disconnect(robot_platforms::detail::KaironAsyncClient&) override {}
};

TEST(KdkControllerImplRequests, a_new_connection_does_not_wait_for_requests_of_the_last_one)
{
    // Counts the clients as they are made. The factory's lambda refers to it, so it is declared
    // first and outlives factory and controller.
    int connection = 0;
    const auto factory = std::make_shared<SlowClosingFactory>([&](ScriptedClient& client) {
        answerConnects(client);
        // The first connection's laser scan is never answered.
        const Delivery laser = ++connection == 1 ? Delivery::Never : Delivery::Inline;
        client.on("getlaserscan", ScriptedClient::reply(Json::Value(), laser));
    });
    ControllerOptions options;
    options.clientFactory = factory;
    const auto controller = Controller::create(options);
    // Counts the laser requests one client received; the index is the order in which connections
    // were made, and at() throws if that client does not exist.
    const auto laserRequests = [&](size_t client) {
        const auto calls = factory->clients().at(client)->calls();
        return std::count_if(calls.begin(), calls.end(),
                             [](const ScriptedClient::Call& call) { return call.word == "getlaserscan"; });
    };
    // Polls every 5 ms for up to 1 s and returns false on timeout, so the caller's EXPECT reports
    // the failing round.
    const auto waitForLaser = [&](size_t client) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (laserRequests(client) == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    };
    // Each round makes one connection, so the round number is also the index of its client. Round
    // 0 leaves a laser request unanswered, and round 1 must send its own regardless.
    for (size_t round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const auto result = controller->asyncConnect("robot.test", 1448);
        ASSERT_EQ(result.wait_for(boost::chrono::seconds(5)), boost::future_status::ready);
        ASSERT_EQ(result.get().code, 0) << result.get().message;
        // Connecting alone sends no laser request; polling starts here.
        controller->setPollIntervals();
        // Well before the 3 s after which a stale request is dropped.
        EXPECT_TRUE(waitForLaser(round));
        controller->disconnect();
    }
}

TEST(KdkControllerImplRequests, robot_errors_reach_the_caller_as_their_own_exception)
{
    // Pairs the error value the robot reports with the name of the exception the caller must see.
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
        // Replaces the device script on the live connection, so each case needs no new connect.
        robot.client().on("getdeviceinfo", ScriptedClient::fail(c.kaironValue, Delivery::OtherThread));
        EXPECT_EQ(failureName(robot.controller->getDeviceInfo()), c.exception);
    }
    // Four failed requests must not have harmed the connection: another word still gets its
    // answer.
    EXPECT_EQ(failureName(robot.controller->getKdkVersion()), "");
}

TEST(KdkControllerImplRequests, requests_waiting_when_the_connection_closes_fail_and_none_is_left_open)
{
    ScriptedController robot;
    // With delivery set to Never, the scripted outcome does not arrive, so the requests stay open
    // until the disconnect.
    robot.client().on("getdeviceinfo", ScriptedClient::fail(3, Delivery::Never));
    // Two requests with the same word, since each waiting future has to be settled, not just the
    // latest for that word.
    const std::vector<boost::shared_future<features::system_resource::DeviceInfo>> waiting = {
        robot.controller->getDeviceInfo(), robot.controller->getDeviceInfo()};
    for (const auto& future : waiting)
        EXPECT_FALSE(future.is_ready());
    robot.controller->disconnect();
    // The closing connection supplies the error, which differs from a timeout and from the
    // scripted failure.
    for (const auto& future : waiting)
        EXPECT_EQ(failureName(future), "ConnectionLostException");
    // After the disconnect a new request gives an empty future, not one that fails.
    EXPECT_FALSE(robot.controller->getDeviceInfo().valid());
}

// Every operation that talks to the robot, with the word its request goes out
// as; send answers whether the returned future has a state.
struct Operation {
    // An empty string marks an operation that sends nothing to the robot.
    const char* word;
    // Takes the concrete class because some of these operations are called on KdkControllerImpl
    // itself.
    std::function<bool(KdkControllerImpl&)> send;
};

const std::vector<Operation>& operations()
{
    using C = KdkControllerImpl;
    // Walls go out under words of their own, such as addwall, where a track uses addline. The
    // lambdas copy this local with [=], because the static table outlives the call; a reference
    // would dangle.
    const auto wall = ap::ArtifactUsage::VirtualWall;
    // Static, so the lambdas can use it without a capture for as long as the table exists.
    static const lp::Map map = lp::PointsMap(9);
    // Built on the first call and shared by the tests that walk it. A new operation needs its row
    // here to be covered by both the one-request check and the not-running check.
    static const std::vector<Operation> table = {
        {"moveto", [](C& c) { return c.moveToLocation({}, {}).valid(); }},
        {"moveto", [](C& c) { return c.moveTo({core::Location{}}, {}).valid(); }},
        {"moveby", [](C& c) { return c.moveBy(core::Direction(1)).valid(); }},
        {"moveby", [](C& c) { return c.moveByTheta(0.5f).valid(); }},
        {"rotateto", [](C& c) { return c.rotateTo({}).valid(); }},
        {"rotate", [](C& c) { return c.rotate({}).valid(); }},
        {"backhome", [](C& c) { return c.backHome().valid(); }},
        {"getcurrentaction", [](C& c) { return c.getCurrentAction().valid(); }},
        {"enumsupportedmotionstrategies", [](C& c) { return c.enumSupportedMotionStrategies().valid(); }},
        {"recoverlocalization", [](C& c) { return c.recoverLocalization({}, {}).valid(); }},
        {"enterelevator", [](C& c) { return c.enterElevator("e1").valid(); }},
        {"leaveelevator", [](C& c) { return c.leaveElevator("e1", {}).valid(); }},
        {"setupdate", [](C& c) { return c.setMapUpdate(true, lp::MapKind::Explorer).valid(); }},
        {"setlocalization", [](C& c) { return c.setMapLocalization(true).valid(); }},
        {"clearmap", [](C& c) { return c.clearMap(lp::MapKind::Sweep).valid(); }},
        {"getknownarea", [](C& c) { return c.getKnownArea(lp::MapType::Bitmap, lp::MapKind::Explorer).valid(); }},
        {"getmapdata", [](C& c) { return c.getMap(lp::MapType::Bitmap, {}, lp::MapKind::Explorer).valid(); }},
        {"getmapkinds", [](C& c) { return c.getMapKinds().valid(); }},
        {"getpose", [](C& c) { return c.getPose().valid(); }},
        {"gethomepose", [](C& c) { return c.getHomePose().valid(); }},
        {"setpose", [](C& c) { return c.setPose({}).valid(); }},
        {"setmapandpose", [](C& c) { return c.setMapAndPose({}, map).valid(); }},
        {"setmapdata", [](C& c) { return c.setMapData(map, lp::MapType::Points, lp::MapKind::Sweep, true).valid(); }},
        {"sethomepose", [](C& c) { return c.setHomePose({}).valid(); }},
        {"sethomedocks", [](C& c) { return c.setHomeDocks({}).valid(); }},
        {"gettagpose", [](C& c) { return c.getTagPose().valid(); }},
        {"addwall", [=](C& c) { return c.addLine({}, wall).valid(); }},
        {"addwalls", [=](C& c) { return c.addLines({}, wall).valid(); }},
        {"moveline", [=](C& c) { return c.moveLine({}, wall).valid(); }},
        {"movelines", [=](C& c) { return c.moveLines({}, wall).valid(); }},
        {"clearwallbyid", [=](C& c) { return c.removeLineById(3, wall).valid(); }},
        {"clearwalls", [=](C& c) { return c.clearLines(wall).valid(); }},
        {"getwalls", [=](C& c) { return c.getLines(wall).valid(); }},
        {"getrectangleareas", [=](C& c) { return c.getRectangleAreas(wall).valid(); }},
        {"addrectanglearea", [=](C& c) { return c.addRectangleArea(wall, {}).valid(); }},
        {"editrectanglearea", [=](C& c) { return c.editRectangleArea(wall, {}).valid(); }},
        {"removerectangleareabyids", [=](C& c) { return c.removeRectangleAreaByIds(wall, {1}).valid(); }},
        {"clearrectangleareas", [=](C& c) { return c.clearRectangleAreas(wall).valid(); }},
        {"getpois", [](C& c) { return c.getPois().valid(); }},
        {"setpois", [](C& c) { return c.setPois({}).valid(); }},
        {"addpoioncurrentpose", [](C& c) { return c.addPoiOnCurrentPose("p", {}).valid(); }},
        {"addpoi", [](C& c) { return c.addPoi({}).valid(); }},
        {"editpoi", [](C& c) { return c.editPoi({}).valid(); }},
        {"erasepoi", [](C& c) { return c.erasePoi("p").valid(); }},
        {"clearpois", [](C& c) { return c.clearPois().valid(); }},
        {"getcameraimage", [](C& c) { return c.getCameraImage(core::CameraType(0)).valid(); }},
        {"adjustpois", [](C& c) { return c.adjustPois().valid(); }},
        {"getrobottrack", [](C& c) { return c.getRobotTrack(-1).valid(); }},
        {"startregionsweep", [](C& c) { return c.startRegionSweep({}).valid(); }},
        {"startsweep", [](C& c) { return c.startSweep().valid(); }},
        {"sweepspot", [](C& c) { return c.sweepSpot({}).valid(); }},
        {"startfollowpathsweep", [](C& c) { return c.startFollowPathSweep(features::motion_planner::Path()).valid(); }},
        {"startcalibration", [](C& c) { return c.startCalibration({}).valid(); }},
        {"setsystemparameter", [](C& c) { return c.setSystemParameter("a", "b").valid(); }},
        {"getsystemparameter", [](C& c) { return c.getSystemParameter("a").valid(); }},
        {"beginlidarautotweak", [](C& c) { return c.beginLidarAutoTweak().valid(); }},
        {"getlidarautotweakstatus", [](C& c) { return c.getLidarAutoTweakStatus().valid(); }},
        {"acceptlidartweakresult", [](C& c) { return c.acceptLidarTweakResult().valid(); }},
        {"resetlidartweakresult", [](C& c) { return c.resetLidarTweakResult().valid(); }},
        {"cancellidartweak", [](C& c) { return c.cancelLidarTweak().valid(); }},
        {"lidarextrinsiccalibrationstart", [](C& c) { return c.lidarExtrinsicCalibrationStart().valid(); }},
        {"lidarextrinsiccalibrationdone", [](C& c) { return c.lidarExtrinsicCalibrationDone().valid(); }},
        {"getrobotconfig", [](C& c) { return c.getRobotConfig().valid(); }},
        {"updaterobotconfig", [](C& c) { return c.updateRobotConfig(Json::Value()).valid(); }},
        {"setprivateconfig", [](C& c) { return c.setPrivateConfig({}).valid(); }},
        {"getprivateconfig", [](C& c) { return c.getPrivateConfig({}).valid(); }},
        {"setsensorsmaskctrldata", [](C& c) { return c.setSensorsMaskCtrlData({}).valid(); }},
        {"getsensorsbriefinfo", [](C& c) { return c.getSensorsBriefInfo().valid(); }},
        {"getoperationauditlogs", [](C& c) { return c.getOperationAuditLogs().valid(); }},
        {"getkdkversion", [](C& c) { return c.getKdkVersion().valid(); }},
        {"getdeviceinfo", [](C& c) { return c.getDeviceInfo().valid(); }},
        {"getbinaryconfig", [](C& c) { return c.getBinaryConfig().valid(); }},
        {"getrobotfeaturesinfo", [](C& c) { return c.getRobotFeaturesInfo().valid(); }},
        {"getlaserscan", [](C& c) { return c.getLaserScan().valid(); }},
        {"getsensors", [](C& c) { return c.getImpactSensors().valid(); }},
        {"getsensorvalues", [](C& c) { return c.getImpactSensorValues().valid(); }},
        {"setloopclosure", [](C& c) { return c.setLoopClosure(true).valid(); }},
        {"gethomedocks", [](C& c) { return c.getHomeDocks().valid(); }},
        {"registerhomedock", [](C& c) { return c.registerHomeDock({}).valid(); }},
        {"addhomedock", [](C& c) { return c.addHomeDock({}).valid(); }},
        {"edithomedock", [](C& c) { return c.editHomeDock({}).valid(); }},
        {"erasehomedock", [](C& c) { return c.eraseHomeDock({}).valid(); }},
        {"clearhomedocks", [](C& c) { return c.clearHomeDocks().valid(); }},
        {"getupdate", [](C& c) { return c.getMapUpdate(lp::MapKind::Uwb).valid(); }},
        {"getlocalization", [](C& c) { return c.getMapLocalization().valid(); }},
        {"getloopclosure", [](C& c) { return c.getLoopClosure().valid(); }},
        {"getsystemresource", [](C& c) { return c.getSystemResource().valid(); }},
        {"getpowerstatus", [](C& c) { return c.getPowerStatus().valid(); }},
        {"getrobothealth", [](C& c) { return c.getRobotHealth().valid(); }},
        {"getlocalizationquality", [](C& c) { return c.getLocalizationQuality().valid(); }},
        {"clearrobothealth", [](C& c) { return c.clearRobotHealth(5).valid(); }},
        {"", [](C& c) { return c.getBatteryIsCharging().valid(); }},
        {"", [](C& c) { return c.getDcIsConnected().valid(); }},
        {"", [](C& c) { return c.getBatteryPercentage().valid(); }},
    };
    return table;
}

// Gives the concrete type, sharing ownership with the pointer passed in, or null if the object is
// of another type.
std::shared_ptr<KdkControllerImpl> concrete(const std::shared_ptr<Controller>& controller)
{
    return std::dynamic_pointer_cast<KdkControllerImpl>(controller);
}

TEST(KdkControllerImplRequests, each_operation_sends_one_request_of_its_own)
{
    ScriptedController robot;
    const auto controller = concrete(robot.controller);
    for (const Operation& operation : operations()) {
        SCOPED_TRACE(operation.word);
        // Counted anew for each operation, as the list already holds the connect's requests and
        // those of the rows before.
        const size_t before = robot.client().calls().size();
        // A valid future says that the request was accepted, not that it succeeded; many of these
        // words have no scripted answer.
        EXPECT_TRUE(operation.send(*controller));
        const auto calls = robot.client().calls();
        // The operations the robot has no word for send nothing.
        ASSERT_EQ(calls.size(), before + (*operation.word ? 1 : 0));
        // Tests the first character, which is the terminating zero for the empty word.
        if (*operation.word) {
            EXPECT_EQ(calls.back().word, operation.word);
        }
    }
}

TEST(KdkControllerImplRequests, controller_not_running_sends_nothing_and_gives_empty_futures)
{
    ScriptedController robot;
    const auto controller = concrete(robot.controller);
    robot.controller->disconnect();
    // Taken after the disconnect, so a request sent while closing is not counted against the loop
    // below.
    const size_t sent = robot.client().calls().size();
    // The second way of not running: a controller that was never connected. Both must act alike.
    const auto never = concrete(Controller::create());
    for (const Operation& operation : operations()) {
        SCOPED_TRACE(operation.word);
        EXPECT_FALSE(operation.send(*controller));
        EXPECT_FALSE(operation.send(*never));
    }
    // Statistics come back as a plain number instead of a future, so a controller that is not
    // running answers 0.0 and does not throw.
    EXPECT_EQ(controller->getStatistics(), 0.0);
    EXPECT_EQ(never->getStatistics(), 0.0);
    EXPECT_EQ(robot.client().calls().size(), sent);
}

TEST(KdkControllerImplRequests, fixed_arguments_and_the_usage_reach_the_robot_as_given)
{
    ScriptedController robot;
    // Reads the arguments at the time of the call, so it must run right after the operation it
    // checks.
    const auto lastArgs = [&] { return robot.client().calls().back().args; };

    // The caller gives a pose and a map alone; type, kind and the partial flag are filled in by
    // the controller and must come out as 0, 0 and false.
    robot.controller->setMapAndPose(core::Pose{}, lp::PointsMap(9));
    const Json::Value upload = lastArgs()[0];
    EXPECT_EQ(compactJson(upload["type"]), "0");
    EXPECT_EQ(compactJson(upload["kind"]), "0");
    EXPECT_EQ(compactJson(upload["partially"]), "false");

    core::PoseEntry dock;
    dock.name = "dock-7";
    // Erasing a dock takes the whole entry but sends nothing except its name, as a bare string.
    robot.controller->eraseHomeDock(dock);
    EXPECT_EQ(compactJson(lastArgs()), R"("dock-7")");

    // The usage goes out as given: a track is not sent as a wall, nor an area line.
    robot.controller->addLine(core::Line{}, ap::ArtifactUsage::VirtualTrack);
    // With a usage other than a wall, the general word is used and the usage travels as an
    // argument.
    EXPECT_EQ(robot.client().calls().back().word, "addline");
    EXPECT_EQ(compactJson(lastArgs()["usage"]), R"("virtual_track")");
    robot.controller->clearLines(ap::ArtifactUsage::ScheduleArea);
    EXPECT_EQ(robot.client().calls().back().word, "clearlines");
    EXPECT_EQ(compactJson(lastArgs()["usage"]), R"("schedule_area")");
    robot.controller->removeLineById(7, ap::ArtifactUsage::VirtualTrack);
    EXPECT_EQ(robot.client().calls().back().word, "removelinebyid");
    // The id and the usage go together; the usage tells the robot which set of lines the id
    // belongs to.
    EXPECT_EQ(compactJson(lastArgs()), R"({"id":7,"usage":"virtual_track"})");
}

TEST(KdkControllerImplRequests, map_update_sends_the_switch_and_the_kind_and_passes_the_robot_error_on)
{
    ScriptedController robot;
    robot.controller->setMapUpdate(false, lp::MapKind::Uwb);
    // Both values differ from the defaults one might send by mistake: the switch is off, and the
    // kind Uwb goes out as 20.
    EXPECT_EQ(compactJson(robot.client().calls().back().args), R"({"kind":20,"value":false})");
    // Sending worked before this script was set; now the robot refuses, and its error must reach
    // the future instead of being swallowed.
    robot.client().on("setupdate", ScriptedClient::fail(12));
    EXPECT_EQ(failureName(robot.controller->setMapUpdate(true, lp::MapKind::Explorer)), "OperationFailException");
}

TEST(KdkControllerImplRequests, confirmed_map_clearing_schedules_the_full_map_sync_without_holding_the_reply)
{
    // The synchronisation falls due long after any wait here, however late this thread runs.
    ControllerOptions options;
    // With the delay at one minute, a reply that arrives within the 5 s wait below cannot have
    // waited for the synchronisation.
    options.syncAfterMapCleared = std::chrono::minutes(1);
    ScriptedController robot(options);
    // The request itself succeeds, but the robot answers false: nothing was cleared, so no
    // synchronisation may be scheduled.
    robot.client().on("clearmap", ScriptedClient::reply(false));
    const auto refused = robot.controller->clearMap(lp::MapKind::Explorer);
    ASSERT_EQ(failureName(refused), "");
    EXPECT_FALSE(robot.controller->isFullMapSyncPending());

    // The confirmation arrives on another thread, so scheduling has to work from there and be in
    // place by the time the future is ready.
    robot.client().on("clearmap", ScriptedClient::reply(true, Delivery::OtherThread));
    const auto cleared = robot.controller->clearMap(lp::MapKind::Explorer);
    ASSERT_EQ(cleared.wait_for(boost::chrono::seconds(5)), boost::future_status::ready);
    EXPECT_TRUE(cleared.get().result);
    // Pending right after the reply: the synchronisation was scheduled, and the caller did not
    // have to wait for it.
    EXPECT_TRUE(robot.controller->isFullMapSyncPending());
}

TEST(KdkControllerImplRequests, sweeps_come_back_as_sweep_actions_bound_to_the_connection)
{
    ScriptedController robot;
    robot.client().on("startsweep", ScriptedClient::reply(parseJson(
                                        R"({"timestamp":5,"id":12,"action_name":"SweepAction","action_type":3})")));
    const auto sweep = robot.controller->startSweep();
    ASSERT_EQ(failureName(sweep), "");
    // The reply names a SweepAction, so the result is a usable sweep that carries the robot's id
    // 12.
    EXPECT_TRUE(sweep.get().result.checkActionValid());
    EXPECT_EQ(sweep.get().result.getActionId(), 12u);
    // A robot that starts something else gives no sweep.
    robot.client().on("sweepspot", ScriptedClient::reply(parseJson(
                                       R"({"timestamp":5,"id":13,"action_name":"MoveAction","action_type":1})")));
    const auto spot = robot.controller->sweepSpot({});
    ASSERT_EQ(failureName(spot), "");
    // The future still succeeds; the mismatch shows in the action being invalid. Callers must
    // therefore check checkActionValid() and not rely on an exception.
    EXPECT_FALSE(spot.get().result.checkActionValid());
}

TEST(KdkControllerImplRequests, cancelling_the_current_action_cancels_only_a_real_one_and_never_throws)
{
    const char* const source = "vemo.robot_platforms.kairon.ctrl.KdkControllerImpl";
    pilotdeck::test::DefaultLogCapture log;
    // Never connected, so cancelling fails; the failure has to end as one log line.
    const auto idle = Controller::create();
    idle->cancelCurrentAction();
    EXPECT_EQ(log.textsFrom(source).size(), 1u);  // "failed to cancel current action: ..."

    ScriptedController robot;
    const auto words = [&] {
        std::vector<std::string> sent;
        for (const auto& call : robot.client().calls())
            sent.push_back(call.word);
        return sent;
    };
    // Counts cancel requests over the whole connection, so the expected numbers below add up
    // across the steps.
    const auto cancels = [&] {
        const auto sent = words();
        return std::count(sent.begin(), sent.end(), "cancelaction");
    };
    // An action with id 0 and type 0 means the robot is doing nothing, so there is nothing to
    // cancel.
    robot.client().on("getcurrentaction", ScriptedClient::reply(parseJson(R"({"id":0,"action_type":0})")));
    robot.controller->cancelCurrentAction();
    EXPECT_EQ(cancels(), 0);

    robot.client().on("getcurrentaction", ScriptedClient::reply(parseJson(
                                              R"({"timestamp":5,"id":12,"action_name":"MoveAction","action_type":1})")));
    robot.client().on("cancelaction", ScriptedClient::reply(Json::Value(Json::objectValue)));
    robot.controller->cancelCurrentAction();
    EXPECT_EQ(cancels(), 1);
    // The id comes from the getcurrentaction reply, which shows that the cancel targets the action
    // the robot reported.
    EXPECT_EQ(compactJson(robot.client().calls().back().args), R"({"id":12})");

    // A robot that fails the cancel: logged, not thrown.
    robot.client().on("cancelaction", ScriptedClient::fail(12));
    // Remembers the count so far, so the step below has to add exactly one line.
    const size_t logged = log.textsFrom(source).size();
    robot.controller->cancelCurrentAction();
    const auto texts = log.textsFrom(source);
    ASSERT_EQ(texts.size(), logged + 1);
    // Checks the start of the line, as the rest depends on the error.
    EXPECT_EQ(texts.back().rfind("failed to cancel current action: ", 0), 0u) << texts.back();

    // No answer within 1 s: nothing is cancelled and nothing is logged.
    robot.client().on("getcurrentaction", ScriptedClient::reply(Json::Value(), Delivery::Never));
    const size_t sent = robot.client().calls().size();
    robot.controller->cancelCurrentAction();
    // The one extra call is the question for the current action; no cancelaction follows it.
    EXPECT_EQ(robot.client().calls().size(), sent + 1);
    // Still the one line from the failed cancel, as the unanswered question adds none.
    EXPECT_EQ(log.textsFrom(source).size(), logged + 1);
}

TEST(KdkControllerImplRequests, status_thread_announces_that_the_robot_runs_no_action)
{
    ScriptedController robot;
    robot.client().on("getcurrentaction", ScriptedClient::reply(parseJson(R"({"id":0,"action_type":0})"),
                                                                Delivery::OtherThread));
    // Guards events, which the signal handlers fill on the emitting thread while this thread reads
    // it.
    std::mutex mutex;
    std::vector<std::string> events;
    const auto record = [&](const std::string& event) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event);
    };
    auto* agent = robot.controller->getSignalAgent();
    // The optional is empty when no action runs, and that is recorded as "no action". Both
    // handlers are connected before polling starts, so the first announcement is not missed.
    QObject::connect(agent, &pilot_deck::NrvnRobotControllerSignalAgent::signalCurrentActionStatusChanged,
                     [&](boost::optional<core::ActionStatus> status) { record(status ? "status" : "no action"); });
    QObject::connect(agent, &pilot_deck::NrvnRobotControllerSignalAgent::signalPathMilestonesChanged,
                     [&](const features::motion_planner::Path& path, const features::motion_planner::Path& milestones) {
                         // Records the point counts of both paths, so two empty paths read as
                         // "paths 0 0".
                         record("paths " + std::to_string(path.getPoints().size()) + " " +
                                std::to_string(milestones.getPoints().size()));
                     });
    robot.controller->setPollIntervals();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        {
            // Held in a scope of its own, so the lock is released before the sleep and the
            // handlers can add their events.
            std::lock_guard<std::mutex> lock(mutex);
            if (events.size() >= 2)
                break;
        }
        // Bounds the loop: without two events after 5 s, the test fails instead of spinning on.
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no current-action announcement";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Stops the work before the handlers' locals go, since these were declared after robot and are
    // destroyed first. The lock is taken afterwards, so a handler still running can finish.
    robot.controller->disconnect();
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(events[0], "no action");
    // The order matters: the missing action is announced first, then the empty paths that take the
    // old ones away.
    EXPECT_EQ(events[1], "paths 0 0");
}

TEST(KdkControllerImplRequests, getters_the_robot_has_no_word_for_fail_at_once_as_unsupported)
{
    ScriptedController robot;
    const auto charging = robot.controller->getBatteryIsCharging();
    const auto dc = robot.controller->getDcIsConnected();
    const auto percentage = robot.controller->getBatteryPercentage();
    // Readiness is read before failureName gets to wait, since its wait of up to 5 s would hide an
    // answer that came late.
    for (const bool ready : {charging.is_ready(), dc.is_ready(), percentage.is_ready()})
        EXPECT_TRUE(ready);
    EXPECT_EQ(failureName(charging), "UnsupportedCommandException");
    EXPECT_EQ(failureName(dc), "UnsupportedCommandException");
    EXPECT_EQ(failureName(percentage), "UnsupportedCommandException");
}

TEST(KdkControllerImplRequests, status_request_hands_the_value_to_its_handler_before_the_future_wakes)
{
    ScriptedController robot;
    const auto controller = concrete(robot.controller);
    robot.client().on("getpose", ScriptedClient::reply(pilotdeck::test::parseJson(R"({"x":2,"yaw":0.5})"),
                                                       Delivery::OtherThread));
    // The handler looks at the future only once the caller holds it.
    std::mutex mutex;
    boost::shared_future<core::Pose> future;
    // Carries the handler's findings to this thread: the pose's x and whether the future was
    // already ready.
    std::promise<std::pair<double, bool>> seen;
    {
        // Held until future is assigned. A reply that comes sooner blocks in the handler on the
        // same mutex, so the handler cannot read an unassigned future. This needs delivery from
        // another thread; an inline reply would lock the mutex twice on one thread.
        std::lock_guard<std::mutex> lock(mutex);
        future = controller->requestGetPose([&](const core::Pose& pose) {
            std::lock_guard<std::mutex> inner(mutex);
            seen.set_value({pose.x, future.is_ready()});
        });
    }
    auto handled = seen.get_future();
    ASSERT_EQ(handled.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // The false shows that the handler ran before the future became ready.
    EXPECT_EQ(handled.get(), std::make_pair(2.0, false));
    ASSERT_EQ(failureName(future), "");
    EXPECT_EQ(future.get().x, 2.0);
    // The plain getter uses the same word but must not call the earlier handler: setting the
    // promise a second time would throw.
    EXPECT_EQ(failureName(controller->getPose()), "");
}

TEST(KdkControllerImplRequests, statistics_wait_for_the_robot_and_read_its_value_as_a_number)
{
    using pilotdeck::test::parseJson;
    // The outcome is text, so one column can hold a number or the name of an exception.
    struct Case {
        const char* label;
        ScriptedClient::Script script;
        const char* outcome;
    };
    // JSON null reads as 0 and true as 1, the usual jsoncpp conversions, and std::to_string writes
    // six decimals. Text cannot be converted and raises Json::LogicError. Silence must end in a
    // timeout exception, as this call blocks its caller.
    const Case cases[] = {
        {"null", ScriptedClient::reply(Json::Value(), Delivery::OtherThread), "0.000000"},
        {"true", ScriptedClient::reply(true, Delivery::OtherThread), "1.000000"},
        {"real", ScriptedClient::reply(parseJson("2.5"), Delivery::OtherThread), "2.500000"},
        {"text", ScriptedClient::reply("many", Delivery::OtherThread), "not a number"},
        {"robot error", ScriptedClient::fail(9, Delivery::OtherThread), "ParseInvalidException"},
        {"no answer", ScriptedClient::reply(1, Delivery::Never), "ConnectionTimeOutException"},
    };
    ScriptedController robot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        robot.client().on("getstatistics", c.script);
        std::string outcome;
        try {
            outcome = std::to_string(robot.controller->getStatistics());
        } catch (const system::detail::ExceptionBase& e) {
            outcome = e.name();
        } catch (const Json::LogicError&) {
            outcome = "not a number";
        }
        EXPECT_EQ(outcome, c.outcome);
        // The argument is fixed and must have gone out in each case, also when the call ended in
        // an exception.
        EXPECT_EQ(compactJson(robot.client().calls().back().args), R"({"option":1})");
    }
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
