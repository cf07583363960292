/*
 * Pulls a whole composite map from a scripted fake robot and checks the requests sent, the
 * progress steps reported and the layers built. The fixture scripts a full robot; each test then
 * overrides single answers or the callback's cancel and polling rules before it pulls. A pull asks
 * for the known area first, then the explore map, lines, docks and points of interest, and last
 * the extra maps by kind. The tests read the outcome from three places: the robot's request log,
 * the callback's steps and the returned map, which is null after a cancel.
 */
#include "robot_platforms/objects/composite_map_getter.h"

#include "robot_platforms/detail/kairon_tcp_client.h"
#include "robot_platforms/objects/composite_map_reader.h"
#include "robot_platforms/objects/composite_map_writer.h"
#include "robot_platforms/sdk_exceptions.h"
#include "sdk/robot_platforms/objects/map_file_fixture.h"
#include "sdk/robot_platforms/objects/robot_map_script.h"
#include "support/connected_client.h"
#include "support/json_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace vemo::robot_platforms::objects {
namespace {

using namespace testing;
using robot_platforms::detail::KaironTcpClient;

using pilotdeck::test::connectedClient;

// "word" or "word:kind" per request, in order.
std::vector<std::string> getterRequestWords(const FakeRobot& robot)
{
    std::vector<std::string> words;
    for (const Json::Value& request : robot.requests()) {
        std::string word = request["command"].asString();
        // The map requests share one word and differ only in their kind, so the kind is added:
        // kind 20 gives "getmapdata:20".
        if (word == "getmapdata") word += ":" + std::to_string(request["args"]["kind"].asInt());
        words.push_back(word);
    }
    return words;
}

// xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx in lower-case hex.
bool isUuidV4Text(const std::string& text)
{
    // 32 hex digits and 4 dashes make 36 characters. This check comes first because the fixed
    // positions 14 and 19 are read below.
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The conditional covers both tests after the colon: a dash position needs '-', any other
        // needs a hex digit that is not upper case. The cast is needed because isxdigit is
        // undefined for negative char values; isupper is reached only for hex digits, which are
        // never negative.
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(c)) return false;
    }
    // Position 14 holds the version digit and position 19 the variant digit, whose allowed values
    // are 8, 9, a and b.
    return text[14] == '4' && std::string("89ab").find(text[19]) != std::string::npos;
}

// Joins the usages in layer order, so one string comparison checks which layers exist and where
// they stand.
std::string usages(const CompositeMap& map)
{
    std::string text;
    for (const auto& layer : map.maps()) text += (text.empty() ? "" : " ") + layer->getUsage();
    return text;
}

// One fake robot and a client connected to it, scripted with a full map.
struct GetterTest : ::testing::Test {
    // Members are initialised in declaration order, so the robot has to stand before the client
    // that connects to it.
    FakeRobot robot;
    boost::shared_ptr<KaironTcpClient> client = connectedClient(robot);
    RecordingCallback callback;

    GetterTest() { scriptFullRobot(robot); }

    // A new getter is made for each pull, but the client and callback are shared: steps and
    // requests add up when a test pulls more than once.
    boost::shared_ptr<CompositeMap> pull() { return CompositeMapGetter(client, &callback).getCompositeMap(); }
    std::string tryPull(boost::shared_ptr<CompositeMap>& map)
    {
        // Starts with a marker text, so a call that left the error untouched would show up as
        // "stale".
        std::string error = "stale";
        map = CompositeMapGetter(client, &callback).tryGetCompositeMap(error);
        return error;
    }
};

TEST_F(GetterTest, full_pull_asks_in_order_reports_each_step_and_builds_every_layer)
{
    const auto map = pull();
    ASSERT_TRUE(map);
    // gethomepose is missing from the list because the robot has docks to report; it is asked only
    // as a fallback.
    EXPECT_EQ(getterRequestWords(robot),
              (std::vector<std::string>{"getknownarea", "getmapdata:0", "getwalls", "getlines", "gethomedocks",
                                        "getpois", "getmapkinds", "getmapdata:20", "getmapdata:50", "getmapdata:70",
                                        "getmapdata:80"}));
    // Eleven requests give ten steps, since the query for the map kinds reports none.
    EXPECT_EQ(callback.steps,
              (std::vector<std::string>{"known area of explore map", "explore map", "virtual walls", "virtual tracks",
                                        "home dock pose", "points of interest", "uwb map", "dbow map", "marker map",
                                        "rectangle area map"}));
    // The positions in this list are the indexes used below: explore is 0, home_dock_pose 3 and
    // rectangle_area 8.
    EXPECT_EQ(usages(*map),
              "explore virtual_walls virtual_tracks home_dock_pose point_of_interest pointsmap dbow marker "
              "rectangle_area");
    EXPECT_TRUE(map->metadata().empty());

    // The known area goes with every map request.
    const auto requests = robot.requests();
    EXPECT_EQ(pilotdeck::test::compactJson(requests[0]["args"]), R"({"kind":0,"partially":false,"type":0})");
    for (const Json::Value& request : requests) {
        if (request["command"] == "getmapdata") {
            EXPECT_EQ(pilotdeck::test::compactJson(request["args"]["area"]),
                      R"({"height":8.0,"width":10.0,"x":-1.0,"y":-2.0})");
        }
    }

    const auto& grid = dynamic_cast<const GridMapLayer&>(*map->maps()[0]);
    double x, y, z;
    grid.getOrigin(x, y, z);
    EXPECT_EQ(x, -1.5);
    EXPECT_EQ(y, 2.25);
    EXPECT_EQ(grid.metadata().at("dimension_width"), "3");
    // The resolution travels in single precision: 0.05 as a float, printed with nine significant
    // digits, is 0.0500000007.
    EXPECT_EQ(grid.metadata().at("resolution_x"), "0.0500000007");
    EXPECT_EQ(grid.mapData(), (std::vector<uint8_t>{0, 1, 2, 3, 254, 255}));
    EXPECT_EQ(grid.metadata().at("type"), GRID_MAP_LAYER_TYPE);
    EXPECT_EQ(grid.getName(), "");

    const auto& walls = dynamic_cast<const LineMapLayer&>(*map->maps()[1]);
    ASSERT_EQ(walls.lines().size(), 2u);
    // Line ids become text keys. 4294967295 is the largest 32-bit unsigned value, so a signed
    // conversion would give "-1" and at() would throw.
    EXPECT_EQ(walls.lines().at("4294967295").start.y, 1);
    EXPECT_EQ(walls.lines().at("3").end.x, 1);

    EXPECT_EQ(dynamic_cast<const PoseMapLayer&>(*map->maps()[4]).poses().size(), 2u);
    EXPECT_EQ(dynamic_cast<const PointsMapLayer&>(*map->maps()[5]).points().size(), 2u);
    const auto& dbow = dynamic_cast<const ImageFeaturesMapLayer&>(*map->maps()[6]);
    EXPECT_EQ(dbow.metadata().at("feature_type"), "1");
    EXPECT_EQ(dbow.featureObservations().at(0).features, (std::vector<uint8_t>{1, 2, 3, 4}));
    const auto& areas = dynamic_cast<const RectangleAreaMapLayer&>(*map->maps()[8]);
    EXPECT_EQ(areas.metadata().at("id"), "areas-1");
    EXPECT_EQ(areas.areas().at(0).metadata.at("m"), "n");
}

TEST_F(GetterTest, pulled_map_saves_and_loads_back_equal)
{
    const auto map = pull();
    ASSERT_TRUE(map);
    pilotdeck::test::TempFolder folder;
    CompositeMapWriter().saveFile(folder.file("robot.nvcm"), *map);
    const auto loaded = CompositeMapReader().loadFile(folder.file("robot.nvcm"));
    // Comparing the saved bytes covers all that the file format stores, without comparing field by
    // field.
    EXPECT_EQ(save(*loaded), save(*map));
    EXPECT_EQ(usages(*loaded), usages(*map));
}

TEST_F(GetterTest, listed_kinds_decide_the_extra_maps_in_the_robots_order)
{
    struct Case {
        const char* name;
        FakeRobot::Responder kinds;
        std::vector<std::string> extraRequests;  // between "getmapkinds" and "getmapdata:80"
        const char* extraUsages;
    } cases[] = {
        {"70, 20, 20", FakeRobot::reply(kindsJson({70, 20, 20})), {"getmapdata:70", "getmapdata:20", "getmapdata:20"},
         "marker pointsmap pointsmap"},
        {"none listed", FakeRobot::reply(kindsJson({})), {}, ""},
        {"only kinds without a layer", FakeRobot::reply(kindsJson({0, 10, 80})), {}, ""},
        {"query refused", FakeRobot::reply(refusal()), {"getmapdata:20"}, "pointsmap"},
    };
    for (const Case& c : cases) {
        // Each row gets its own robot, so its request log starts empty and the fixed number of
        // leading words can be cut off below.
        FakeRobot other;
        scriptFullRobot(other);
        other.on("getmapkinds", c.kinds);
        RecordingCallback steps;
        const auto map = CompositeMapGetter(connectedClient(other), &steps).getCompositeMap();
        ASSERT_TRUE(map) << c.name;
        std::vector<std::string> words = getterRequestWords(other);
        // Drops the seven requests up to and including getmapkinds: known area, explore map,
        // walls, lines, docks, points of interest and kinds.
        words.erase(words.begin(), words.begin() + 7);
        std::vector<std::string> expected = c.extraRequests;
        expected.push_back("getmapdata:80");
        EXPECT_EQ(words, expected) << c.name;
        std::string expectedUsages = "explore virtual_walls virtual_tracks home_dock_pose point_of_interest ";
        // The separating space is added only when there are extra layers; otherwise the empty rows
        // would expect two spaces in a row.
        expectedUsages += std::string(c.extraUsages) + (*c.extraUsages ? " " : "") + "rectangle_area";
        EXPECT_EQ(usages(*map), expectedUsages) << c.name;
        EXPECT_EQ(steps.steps.back(), "rectangle area map") << c.name;
    }
}

TEST_F(GetterTest, refused_requests_give_empty_or_missing_layers_and_the_pull_goes_on)
{
    // The home pose is refused along with the docks, because otherwise it would supply the home
    // dock layer in their place.
    for (const char* word : {"getknownarea", "getwalls", "getlines", "gethomedocks", "gethomepose", "getpois"})
        robot.on(word, FakeRobot::reply(refusal()));
    std::map<int, FakeRobot::Responder> maps = everyMapKind();
    // Without kind 0 the explore map has no scripted data, yet its layer must still appear,
    // holding nothing but its type and usage.
    maps.erase(0);
    maps[20] = FakeRobot::reply(bitmapJson());  // another type than asked for
    robot.on("getmapdata", mapDataByKind(maps));
    const auto map = pull();
    ASSERT_TRUE(map);
    // Explore, walls and tracks stay as empty layers, while home dock, points of interest and the
    // mistyped kind 20 leave no layer at all.
    EXPECT_EQ(usages(*map), "explore virtual_walls virtual_tracks dbow marker rectangle_area");
    const auto& grid = dynamic_cast<const GridMapLayer&>(*map->maps()[0]);
    EXPECT_EQ(grid.metadata(), (core::Metadata{{"type", GRID_MAP_LAYER_TYPE}, {"usage", "explore"}}));
    EXPECT_TRUE(dynamic_cast<const LineMapLayer&>(*map->maps()[1]).lines().empty());
    // No known area: the map requests carry none.
    for (const Json::Value& request : robot.requests()) {
        if (request["command"] == "getmapdata") {
            EXPECT_FALSE(request["args"].isMember("area"));
        }
    }
    // After the known area, explore map, walls, lines and docks, index 5 is the home pose, asked
    // because the docks were refused.
    EXPECT_EQ(getterRequestWords(robot)[5], "gethomepose");
}

TEST_F(GetterTest, undecodable_rectangle_areas_are_dropped_but_other_undecodable_maps_fail)
{
    Json::Value damaged;
    // The type is readable but the points text is not, so the failure comes from decoding the
    // content and not from a refused request.
    damaged["type"] = 2;
    damaged["points"] = "!not a blob!";
    std::map<int, FakeRobot::Responder> maps = everyMapKind();
    maps[80] = FakeRobot::reply(damaged);
    robot.on("getmapdata", mapDataByKind(maps));
    auto map = pull();
    ASSERT_TRUE(map);
    EXPECT_EQ(usages(*map).find("rectangle_area"), std::string::npos);

    // The damaged rectangle areas stay scripted, but kind 70 is requested before kind 80 and
    // already ends the pull.
    maps[70] = FakeRobot::reply(damaged);
    robot.on("getmapdata", mapDataByKind(maps));
    EXPECT_THROW(pull(), ParseInvalidException);
    // The throwing and the non-throwing call meet the same failure; here it arrives as text that
    // starts with the exception's name, and the map is null.
    const std::string error = tryPull(map);
    EXPECT_FALSE(map);
    EXPECT_NE(error.find("ParseInvalidException: parse invalid"), std::string::npos) << error;
}

TEST_F(GetterTest, other_robot_errors_leave_the_pull)
{
    // The default refusal is tolerated, but this error is not: the pull throws and sends nothing
    // after getlines.
    robot.on("getlines", FakeRobot::reply(refusal("operation_fail")));
    EXPECT_THROW(pull(), OperationFailException);
    EXPECT_EQ(getterRequestWords(robot).back(), "getlines");
}

TEST_F(GetterTest, dock_rules)
{
    // With a single dock the key is home_dock whatever its name. With several, a first dock named
    // home_dock gets a generated key, so {home_dock, b} becomes {uuid, b}, and a repeated name
    // adds no second entry.
    struct Case {
        const char* name;
        std::vector<core::PoseEntry> docks;
        bool homePose;
        std::vector<std::string> keys;  // "uuid" for a generated key; empty: no layer
    } cases[] = {
        {"one dock, whatever its name", {dock("mine", 1)}, true, {"home_dock"}},
        {"home_dock first, another second", {dock("home_dock", 1), dock("b", 2)}, true, {"b", "uuid"}},
        {"equal names keep the first", {dock("a", 1), dock("b", 2), dock("a", 3)}, true, {"a", "b"}},
        {"no docks: the home pose", {}, true, {"home_dock"}},
        {"no docks and no home pose", {}, false, {}},
    };
    // The rows share the fixture's robot, so both dock words are scripted anew each time, even
    // where the home pose will not be asked for.
    for (const Case& c : cases) {
        robot.on("gethomedocks", FakeRobot::reply(docksJson(c.docks)));
        robot.on("gethomepose", FakeRobot::reply(homePoseJson(c.homePose)));
        const auto map = pull();
        ASSERT_TRUE(map) << c.name;
        const auto& layer = *map->maps()[3];
        // Without a home layer the next one moves up, so index 3 holds the points of interest
        // instead.
        if (c.keys.empty()) {
            EXPECT_EQ(layer.getUsage(), "point_of_interest") << c.name;
            continue;
        }
        ASSERT_EQ(layer.getUsage(), "home_dock_pose") << c.name;
        const auto& poses = dynamic_cast<const PoseMapLayer&>(layer).poses();
        std::vector<std::string> keys;
        for (const auto& [key, entry] : poses) {
            EXPECT_EQ(entry.name, key) << c.name;
            // A generated key differs on each run, so it is replaced by a fixed word once its form
            // has been checked.
            keys.push_back(isUuidV4Text(key) ? "uuid" : key);
        }
        // A generated key may stand before or after "b" depending on its first digit, so the list
        // is sorted again after the replacement.
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, c.keys) << c.name;
        // An entry stored as home_dock keeps just the pose: flags, tags and metadata are cleared.
        // Its x is 3 from the robot's home pose or 1 from the single dock.
        if (c.keys == std::vector<std::string>{"home_dock"}) {
            const core::PoseEntry& home = poses.at("home_dock");
            EXPECT_EQ(home.flags, 0) << c.name;
            EXPECT_TRUE(home.tags.empty() && home.metadata.empty()) << c.name;
            EXPECT_EQ(home.pose.x, c.docks.empty() ? 3 : 1) << c.name;
        }
    }
    // A copy keeps everything of the dock.
    robot.on("gethomedocks", FakeRobot::reply(docksJson({dock("a", 1), dock("b", 2)})));
    // Taken by value because the map returned by pull() is released at the end of this statement;
    // a reference would dangle.
    const core::PoseEntry a = dynamic_cast<const PoseMapLayer&>(*pull()->maps()[3]).poses().at("a");
    EXPECT_EQ(a.tags, std::vector<std::string>{"tag-a"});
    EXPECT_EQ(a.flags, 2);
    EXPECT_EQ(a.metadata.at("k"), "a");
}

TEST_F(GetterTest, empty_poi_map_is_still_a_layer)
{
    Json::Value none;
    // The answer itself succeeds and only its payload is null, so the layer is kept, unlike after
    // a refusal.
    none["payload"] = Json::Value();
    robot.on("getpois", FakeRobot::reply(none));
    const auto map = pull();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->maps()[4]->getUsage(), "point_of_interest");
    EXPECT_TRUE(dynamic_cast<const PoseMapLayer&>(*map->maps()[4]).poses().empty());
}

TEST_F(GetterTest, cancel_from_the_start_sends_nothing)
{
    callback.cancelWhen = [] { return true; };
    boost::shared_ptr<CompositeMap> map;
    // A cancel is reported through the error text and a null map, not through an exception.
    EXPECT_EQ(tryPull(map), "canceled.");
    EXPECT_FALSE(map);
    EXPECT_TRUE(callback.steps.empty());
    EXPECT_TRUE(robot.requests().empty());
}

TEST_F(GetterTest, cancel_at_the_final_check_drops_a_complete_pull)
{
    // Polls long enough that every wait takes one: after the last step come
    // that wait's check and then the final one.
    callback.pollIntervalMs = 60000;
    int checksAfterLastStep = 0;
    // The && skips the counter until all ten steps are reported, so it counts only later checks:
    // the first lets the last wait go on and the second cancels.
    callback.cancelWhen = [&] { return callback.steps.size() == 10 && ++checksAfterLastStep == 2; };
    EXPECT_FALSE(pull());
    EXPECT_EQ(callback.steps.back(), "rectangle area map");
    // All eleven requests went out, so it was a complete pull that was dropped.
    EXPECT_EQ(robot.requests().size(), 11u);
}

TEST_F(GetterTest, cancel_during_a_wait_ends_it_and_the_next_check_returns_null)
{
    robot.on("getpois", FakeRobot::never());
    callback.pollCount = 1000000;  // only the cancel can end this wait
    // getpois is the sixth request, so the cancel becomes true only once the robot has received
    // it.
    callback.cancelWhen = [&] { return robot.requests().size() >= 6; };
    EXPECT_FALSE(pull());
    // The step is reported although its answer never came, so steps are announced before the wait
    // ends.
    EXPECT_EQ(callback.steps.back(), "points of interest");
    EXPECT_EQ(getterRequestWords(robot).back(), "getpois");
}

TEST_F(GetterTest, unanswered_request_times_out_after_its_polls)
{
    robot.on("getmapkinds", FakeRobot::never());
    // Only the seventh request of each pull (map kinds) gets the short wait, so a
    // slow machine cannot time out an earlier one.
    callback.pollCountOfWait = [](int wait) { return wait % 7 == 0 ? 3u : 300u; };
    EXPECT_THROW(pull(), ConnectionTimeOutException);
    boost::shared_ptr<CompositeMap> map;
    const std::string error = tryPull(map);
    EXPECT_FALSE(map);
    EXPECT_NE(error.find("ConnectionTimeOutException: connection timeout"), std::string::npos) << error;
    // Two pulls of seven requests each make 14. Waiting for that number keeps the check below from
    // reading the log too early.
    ASSERT_TRUE(robot.waitForRequests(14));
    EXPECT_EQ(getterRequestWords(robot).back(), "getmapkinds");
}

TEST_F(GetterTest, zero_polls_time_out_at_once_without_a_cancel_check)
{
    callback.pollCount = 0;
    // Would cancel as soon as a second step was reported; the timeout has to end the pull before
    // that.
    callback.cancelWhen = [&] { return callback.steps.size() > 1; };
    EXPECT_THROW(pull(), ConnectionTimeOutException);
    EXPECT_EQ(callback.steps, std::vector<std::string>{"known area of explore map"});
    // The count stays at one, so running out of polls added no cancel check.
    EXPECT_EQ(callback.cancelChecks, 1);
}

TEST(CompositeMapGetterDefaultsTest, default_callback_waits_300_polls_of_100_ms_and_never_cancels)
{
    // Both start at 0, so the expected values can come only from getWaitPolicy. 300 polls of 100
    // ms allow 30 seconds for a request.
    uint32_t count = 0;
    uint32_t interval = 0;
    CompositeMapGetter::defaultProgressCallback.getWaitPolicy(count, interval);
    EXPECT_EQ(count, 300u);
    EXPECT_EQ(interval, 100u);
    EXPECT_FALSE(CompositeMapGetter::defaultProgressCallback.isCanceled());
}

TEST(CompositeMapGetterDefaultsTest, lost_connection_is_an_error_not_an_empty_map)
{
    FakeRobot robot;
    auto client = connectedClient(robot);
    // The robot's side must have taken the connection before closeAll; otherwise there might be
    // nothing to close yet.
    ASSERT_TRUE(robot.waitForConnections(1));
    robot.closeAll();
    std::string error;
    EXPECT_FALSE(CompositeMapGetter(client).tryGetCompositeMap(error));
    EXPECT_NE(error.find("Exception"), std::string::npos) << error;
    // A lost connection has to be told apart from a robot that is merely silent, so the timeout's
    // name must not appear.
    EXPECT_EQ(error.find("ConnectionTimeOutException"), std::string::npos) << error;
}

} // namespace
} // namespace vemo::robot_platforms::objects
