/*
 * Calls the operations of KaironCorePlatform against a scripted FakeRobot and compares both sides
 * of the exchange: the command word and arguments the robot recorded, and the value or exception
 * the caller got. The fixture connects an implementation with its own time-outs and wraps it in a
 * platform handle. A table covers the operations that send a single request, and smaller cases
 * cover calls that send nothing, time-outs and refusals. The composite map cases pull a whole map
 * first and note how many requests that took, so that what follows can be checked separately.
 */
#include "robot_platforms/kairon_core_platform.h"

#include "features/location_provider/bitmap_map.h"
#include "objects/robot_map_script.h"
#include "support/fake_robot.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <vector>

namespace vemo::robot_platforms {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::FakeRobot;
using pilotdeck::test::parseJson;
namespace lp = features::location_provider;

// Describes an action to the client; getActionId reads its `id`, hence the 7 expected from moveTo.
constexpr const char* moveReply = R"({"id":7,"action_name":"","action_type":1})";

std::string text(bool value)
{
    return value ? "true" : "false";
}

// "returned", or the name and message of the SDK exception thrown.
std::string outcomeOf(const std::function<void()>& call)
{
    // Only SDK exceptions become text. Anything else propagates and makes the test fail.
    try {
        call();
        return "returned";
    } catch (const system::detail::ExceptionBase& error) {
        return error.name() + " " + error.message();
    }
}

// Builds and connects the implementation itself instead of using KaironCorePlatform::connect, so
// that the request time-outs can be chosen here.
class KaironCorePlatformOperations : public ::testing::Test {
protected:
    // The neighbour list waits 200 ms and other requests 3000 ms, a gap wide enough for a reply to
    // fall between the two.
    static constexpr detail::KaironCorePlatformSettings settings{std::chrono::milliseconds(3000),
                                                                 std::chrono::milliseconds(200)};

    KaironCorePlatformOperations()
    {
        // The implementation is connected before it is wrapped. `robot` is a member and so already
        // constructed, which makes its port available here.
        const auto impl = boost::make_shared<detail::KaironCorePlatformImpl>(settings);
        impl->connect("127.0.0.1", robot.port(), 5000);
        platform = KaironCorePlatform(impl);
    }

    // Reaches operations the table calls on the implementation, such as getRobotFeaturesInfo. The
    // reference cast throws std::bad_cast if the platform holds another type.
    detail::KaironCorePlatformImpl& impl()
    {
        return dynamic_cast<detail::KaironCorePlatformImpl&>(*platform.getImpl());
    }

    // Keep this above `platform`: members are destroyed in reverse order, so the platform goes
    // while the robot is still there.
    FakeRobot robot;
    KaironCorePlatform platform;
    const core::Line line{0, 0, 1, 1, 7};
};

// Each operation sends one request: its word, and "args" as given (or one
// member of them, for the operations that carry lines or maps).
TEST_F(KaironCorePlatformOperations, each_operation_sends_its_request_and_answers_the_reply)
{
    // Each row scripts `reply` for `word`, runs `call` and expects its text to equal `result`. In
    // the moveTo row, Location{1, 2, 0} must travel as the point [1.0,2.0], without its third
    // coordinate, and the `true` argument as the flag "appending". Calls that return nothing go
    // through outcomeOf and expect "returned".
    const struct {
        const char* name;
        std::function<std::string()> call;
        const char* word;
        const char* args;    // compact JSON; empty: only `member` is checked
        const char* member;  // "name=value", one member of "args"
        const char* reply;
        const char* result;
    } cases[] = {
        {"addLines", [&] { return text(platform.addLines({line})); }, "addlines", "", "usage=virtual_track", "true",
         "true"},
        {"clearLines", [&] { return text(platform.clearLines()); }, "clearlines", R"({"usage":"virtual_track"})", "",
         "true", "true"},
        {"addWall", [&] { return text(platform.addWall(line)); }, "addwall", "", "usage=virtual_wall", "true",
         "true"},
        {"addWalls", [&] { return text(platform.addWalls({line})); }, "addwalls", "", "usage=virtual_wall", "true",
         "true"},
        {"clearWallById", [&] { return text(platform.clearWallById(7)); }, "clearwallbyid",
         R"({"id":7,"usage":"virtual_wall"})", "", "true", "true"},
        {"clearWalls", [&] { return text(platform.clearWalls()); }, "clearwalls", "null", "", "false", "false"},
        {"clearMap of the explore map", [&] { return text(platform.clearMap()); }, "clearmap", "0", "", "true",
         "true"},
        {"clearMap of a kind", [&] { return text(platform.clearMap(lp::MapKind::Sweep)); }, "clearmap", "10", "",
         "true", "true"},
        {"getKnownArea", [&] { return std::to_string(platform.getKnownArea().width); }, "getknownarea",
         R"({"kind":0,"partially":false,"type":0})", "", R"({"x":1,"y":2,"width":3,"height":4})", "3.000000"},
        {"moveTo appending",
         [&] { return std::to_string(platform.moveTo(core::Location{1, 2, 0}, true).getActionId()); },
         "moveto", R"({"options":{"flags":["appending"],"mode":0},"points":[[1.0,2.0]]})", "", moveReply, "7"},
        {"startSweep", [&] { return std::to_string(platform.startSweep().getActionId()); }, "startsweep", "null", "",
         R"({"id":9,"action_name":"SweepAction","action_type":5})", "9"},
        {"publishObstacleMap",
         [&] { return outcomeOf([&] { platform.publishObstacleMap(lp::Map(lp::BitmapMap())); }); },
         "publishsensordata", "", "topic=sensors/obstacle_map", "{}", "returned"},
        {"configNetwork naming a network",
         [&] { return text(platform.configNetwork(KaironCorePlatform::NetworkMode(1), {{"ssid", "lab"}})); },
         "confignetwork", R"({"networkmode":1,"option":{"ssid":"lab"}})", "", "true", "true"},
        {"configNetwork of another mode",
         [&] { return text(platform.configNetwork(KaironCorePlatform::NetworkMode(0), {})); }, "confignetwork",
         R"({"networkmode":0,"option":null})", "", "true", "true"},
        {"getStatisticsReal2", [&] { return std::to_string(platform.getStatisticsReal2()); }, "getstatistics",
         R"({"option":2})", "", "1.5", "1.500000"},
        {"getFirmwareInfo", [&] { return platform.getFirmwareInfo().new_version; }, "getfirmwareinfo", "null", "",
         R"({"current_version":"1.0","new_version":"2.0"})", "2.0"},
        {"startFirmwareUpdate", [&] { return text(platform.startFirmwareUpdate()); }, "startfirmwareupdate", "null",
         "", "false", "false"},
        {"getFirmwareProgress", [&] { return platform.getFirmwareProgress().current_step_name; },
         "getfirmwareprogress", "null", "", R"({"current_step":2,"total_steps":5,"current_step_name":"flash"})",
         "flash"},
        {"getManualRelocalizationStatus",
         [&] { return std::to_string(static_cast<int>(platform.getManualRelocalizationStatus())); },
         "getmanualrelocalizaitonstatus", "null", "", R"({"code":4})", "4"},
        {"abortManualRelocalization", [&] { return outcomeOf([&] { platform.abortManualRelocalization(); }); },
         "abortmanualrelocalizaiton", "null", "", "{}", "returned"},
        {"getRobotFeaturesInfo", [&] { return impl().getRobotFeaturesInfo(); }, "getrobotfeaturesinfo", "null", "",
         R"("features")", "features"},
        {"setNeighborRobots", [&] { return outcomeOf([&] { platform.setNeighborRobots({}); }); },
         "setneighborrobots", "[]", "", "{}", "returned"},
    };
    for (const auto& c : cases) {
        // The reply must be scripted before the call, which waits for it.
        robot.on(c.word, FakeRobot::reply(parseJson(c.reply)));
        // Requests pile up in the one robot over all rows, so each row is measured from the count
        // before its call.
        const std::size_t before = robot.requests().size();
        EXPECT_EQ(c.call(), c.result) << c.name;
        const std::vector<Json::Value> requests = robot.requests();
        // Exactly one more request is allowed. The assertion also protects the back() calls that
        // follow.
        ASSERT_EQ(requests.size(), before + 1) << c.name;
        EXPECT_EQ(requests.back()["command"].asString(), c.word) << c.name;
        // Both sides go through compactJson, so that they are compared in the same form.
        if (*c.args)
            EXPECT_EQ(compactJson(requests.back()["args"]), compactJson(c.args)) << c.name;
        else {
            const std::string member = c.member;
            // Splits at the first equals sign: "usage=virtual_track" gives the member name "usage"
            // and the value "virtual_track".
            const std::size_t equals = member.find('=');
            EXPECT_EQ(requests.back()["args"][member.substr(0, equals)].asString(), member.substr(equals + 1))
                << c.name;
        }
    }
}

TEST_F(KaironCorePlatformOperations, answers_without_a_request_when_there_is_nothing_to_send)
{
    // Adding no walls counts as success, although the robot is not asked.
    EXPECT_TRUE(platform.addWalls({}));
    // Option sets that name no network for mode 1. Keys are matched by case, so "SSID" does not
    // stand in for "ssid". Mode 0 does not need the name: the table above sends it with no options
    // at all.
    const std::map<std::string, std::string> noNetworks[] = {{}, {{"ssid", ""}}, {{"SSID", "lab"}}};
    for (const auto& options : noNetworks)
        EXPECT_FALSE(platform.configNetwork(KaironCorePlatform::NetworkMode(1), options));
    EXPECT_EQ(platform.getSdkVersion(), "4.3.0_dev");
    // Checked last, so that it covers all the calls above.
    EXPECT_TRUE(robot.requests().empty());
}

// The neighbour list has a wait of its own, shorter than every other request's.
TEST_F(KaironCorePlatformOperations, neighbour_robots_time_out_sooner_than_the_other_requests)
{
    // With no reply coming, the call can end only through its own time-out.
    robot.on("setneighborrobots", FakeRobot::never());
    // Twice the neighbour wait is 400 ms: too late for setneighborrobots, but well within the 3000
    // ms that getfirmwareinfo is given.
    robot.on("getfirmwareinfo", FakeRobot::replyAfter(2 * settings.neighborRobotsTimeout, parseJson("{}")));
    EXPECT_EQ(outcomeOf([&] { platform.setNeighborRobots({}); }), "ConnectionTimeOutException connection timeout");
    // This also shows that the connection is still usable after the earlier request timed out.
    EXPECT_EQ(outcomeOf([&] { platform.getFirmwareInfo(); }), "returned");
}

TEST_F(KaironCorePlatformOperations, a_robot_refusal_passes_through_as_its_sdk_exception)
{
    // The robot does answer here, but with a refusal, which has to reach the caller as an
    // exception and not as empty firmware information.
    robot.on("getfirmwareinfo", FakeRobot::reply(objects::testing::refusal()));
    EXPECT_EQ(outcomeOf([&] { platform.getFirmwareInfo(); }), "UnsupportedCommandException unsupported command");
}

TEST_F(KaironCorePlatformOperations, the_composite_map_is_the_robots_map_and_the_callers_own)
{
    objects::testing::scriptFullRobot(robot);
    // One layer of each kind the scripted robot holds.
    const std::size_t layers = 9;
    objects::CompositeMap map = platform.getCompositeMap();
    ASSERT_EQ(map.maps().size(), layers);
    const std::size_t sent = robot.requests().size();
    // Changes the caller's copy alone: the request count must stay as it was, and a second pull
    // must still find all nine layers.
    map.maps().clear();
    EXPECT_EQ(robot.requests().size(), sent);
    EXPECT_EQ(platform.getCompositeMap().maps().size(), layers);
}

// What the robot serves goes back to it unchanged: every layer of the pulled
// map is written again (maps without their time stamps), then the pose, then
// the robot's map is read back.
TEST_F(KaironCorePlatformOperations, a_pulled_composite_map_goes_back_to_the_robot_as_it_came)
{
    namespace script = objects::testing;
    script::scriptFullRobot(robot);
    // Two walls with different ids, so that a lost or reordered wall would show. They are scripted
    // after the full robot so that getwalls serves this list.
    const std::vector<core::Line> walls = {{0, 0, 1, 0, 3}, {0, 1, 1, 1, 8}};
    robot.on("getwalls", FakeRobot::reply(script::linesJson(walls)));
    // The write commands also need replies, or setCompositeMap would not get through.
    for (const char* word : {"setmapdata", "clearwalls", "addwalls", "clearlines", "addlines", "sethomedocks",
                             "sethomepose", "setpois", "setpose"})
        robot.on(word, FakeRobot::reply(true));
    const objects::CompositeMap map = platform.getCompositeMap();
    // Marks where pulling ends and writing begins; the checks below start from this request.
    const std::size_t pulled = robot.requests().size();
    core::Pose pose;
    // A pose that differs from the default, so that the setpose check proves the caller's pose was
    // sent.
    pose.x = 1.5;
    ASSERT_TRUE(platform.setCompositeMap(map, pose));

    // Takes its argument by value because removeMember changes it. Served and sent maps both pass
    // through here, so a differing time stamp cannot fail the comparison.
    const auto withoutTime = [](Json::Value value) {
        value.removeMember("timestamp");
        return compactJson(value);
    };
    // The exact sequence of requests, in order. Walls and lines are cleared before they are added,
    // so that old ones do not remain beside the new. The home pose sent is that of dock d1, the
    // first of the two. The last two rows are the read-back, for map kind 0.
    const struct {
        const char* word;
        std::string sent;  // compact JSON of what the robot got
        std::string served;
    } expected[] = {
        {"getmapkinds", "null", "null"},
        {"setmapdata", "", withoutTime(script::bitmapJson())},
        {"clearwalls", "null", "null"},
        {"addwalls", "", compactJson(script::linesJson(walls)["lines"])},
        {"clearlines", R"({"usage":"virtual_track"})", R"({"usage":"virtual_track"})"},
        {"addlines", "", compactJson(script::linesJson({{2, 2, 3, 3, 4}})["lines"])},
        {"sethomedocks", "", compactJson(script::docksJson({script::dock("d1", 1), script::dock("d2", 2)}))},
        {"sethomepose", "", compactJson(core::toJson(script::dock("d1", 1).pose))},
        {"setpois", "", compactJson(script::poisJson())},
        {"setmapdata", "", withoutTime(script::pointsJson())},
        {"setmapdata", "", withoutTime(script::featuresJson(1))},
        {"setmapdata", "", withoutTime(script::featuresJson(2))},
        {"setmapdata", "", withoutTime(script::areasJson())},
        {"setpose", "", compactJson(core::toJson(pose))},
        {"getknownarea", R"({"kind":0,"partially":false,"type":0})", R"({"kind":0,"partially":false,"type":0})"},
        {"getmapdata", "", "0"},
    };
    const std::vector<Json::Value> requests = robot.requests();
    // Sixteen requests must follow the pull, no more and no fewer. The assertion also keeps the
    // indexing below within bounds.
    ASSERT_EQ(requests.size(), pulled + std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // Skips the requests of the pull, so that row 0 meets the first request of the write.
        const Json::Value& request = requests[pulled + i];
        const std::string word = request["command"].asString();
        const Json::Value& args = request["args"];
        std::string sent = expected[i].sent;
        // An empty `sent` means that the part to compare depends on the word: the map without its
        // time stamp, the lines, the kind as a number, or the whole arguments. setmapdata and
        // addwalls, for example, wrap their payload in a larger object.
        if (sent.empty()) {
            if (word == "setmapdata")
                sent = withoutTime(args["map"]);
            else if (word == "addwalls" || word == "addlines")
                sent = compactJson(args["lines"]);
            else if (word == "getmapdata")
                sent = std::to_string(args["kind"].asInt());
            else
                sent = compactJson(args);
        } else {
            sent = compactJson(args);
        }
        // The word is compared along with the payload, so two requests in swapped order fail even
        // when their contents match.
        EXPECT_EQ(word, expected[i].word) << i;
        EXPECT_EQ(sent, expected[i].served) << i << " " << word;
    }
}

TEST_F(KaironCorePlatformOperations, a_layer_filter_that_picks_nothing_writes_nothing)
{
    objects::testing::scriptFullRobot(robot);
    const objects::CompositeMap map = platform.getCompositeMap();
    const std::size_t pulled = robot.requests().size();
    // The filter matches no layer of the pulled map, which is reported as false and not as an
    // exception.
    EXPECT_FALSE(platform.setCompositeMap(map, core::Pose(), {{"floor", "2"}}));
    const std::vector<Json::Value> requests = robot.requests();
    // One request beyond the pull, and it only reads. No clearwalls or clearlines went out, so the
    // robot keeps the map it had.
    ASSERT_EQ(requests.size(), pulled + 1);
    EXPECT_EQ(requests.back()["command"].asString(), "getmapkinds");
}

} // namespace
} // namespace vemo::robot_platforms
