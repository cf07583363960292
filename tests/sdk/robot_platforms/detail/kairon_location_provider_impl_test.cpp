/*
 * Checks what the location provider sends and returns, with a scripted client in place of a robot.
 * Plain operations are rows of a table: each gives a call, the one request it must cause, the
 * scripted reply and the result as text. The operational map, kind 60, has its own fixture,
 * because the provider builds it from three requests: the explore map, the configuration and the
 * virtual tracks, in that order, followed by a local filter. Its replies must be scripted before
 * the map is read. A last test uses no client at all.
 */
#include "robot_platforms/detail/kairon_location_provider_impl.h"

#include "system/codec/byte_blob.h"
#include "core/line.h"
#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/points_map.h"
#include "robot_platforms/sdk_exceptions.h"
#include "sdk/robot_platforms/detail/kairon_sample_values.h"
#include "support/default_log_capture.h"
#include "support/feature_operation_cases.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Its own namespace: the test files beside it have texts of the same name.
namespace vemo::robot_platforms::detail::location_provider_impl_test {
namespace {

namespace lp = features::location_provider;
using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;

using ProviderCase = pilotdeck::test::FeatureOperationCase<KaironLocationProviderImpl>;
// The shared texts of the sample values, beside this file's own.
using detail::text;

// Joins the shared overloads that the using-declaration above brings in; without that declaration
// this function would hide them. z is left out, and std::to_string prints six decimals, so x = 1,
// y = 2 gives "1.000000,2.000000".
std::string text(const Location& l) { return std::to_string(l.x) + "," + std::to_string(l.y); }

// Each row holds a name, the call, the command word, the expected arguments, the reply and the
// expected text. A call turns its result into text so that operations of different return types
// fit one table. The table is built on first use and lives until the program ends, so handing out
// a reference is fine.
const std::vector<ProviderCase>& providerCases()
{
    using P = KaironLocationProviderImpl;
    static const std::vector<ProviderCase> cases = {
        {"getMapKinds", [](P& p) { return std::to_string(p.getMapKinds().size()); },
         "getmapkinds", "null", "[0, 10]", "2"},
        {"getMap of kind 10 is one request", [](P& p) {
             // The rectangle has no width or height, and the expected arguments hold no area; the
             // kind-60 tests, with a 2.25 m rectangle, do expect one. The result "1@9" is the map
             // type Points and the timestamp from the reply.
             const lp::Map map = p.getMap(lp::MapType::Points, core::RectangleF(1, 1, 0, 0), lp::MapKind::Sweep);
             return std::to_string(static_cast<int>(map.getMapType())) + "@" + std::to_string(map.getMapTimestamp());
         }, "getmapdata", R"({"kind":10,"partially":false,"type":1})", R"({"points":[],"timestamp":9,"type":1})", "1@9"},
        {"setMap", [](P& p) { return text(p.setMap(lp::PointsMap(9), lp::MapType::Points, lp::MapKind::Uwb, true)); },
         "setmapdata", R"({"kind":20,"map":{"points":[],"timestamp":9,"type":1},"partially":true,"type":1})", "true",
         "true"},
        {"setMapAndPose", [](P& p) {
             // The pose is the method's first parameter but the second element of the array sent.
             // The reply is false, so a result fixed at true would fail.
             return text(p.setMapAndPose(samplePose(), lp::PointsMap(9), lp::MapType::Points, lp::MapKind::Sweep, false));
         }, "setmapandpose",
         R"([{"kind":10,"map":{"points":[],"timestamp":9,"type":1},"partially":false,"type":1},)"
         R"({"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0}])", "false", "false"},
        {"getKnownArea", [](P& p) { return std::to_string(p.getKnownArea(lp::MapType::Bitmap, lp::MapKind::Sweep).width); },
         "getknownarea", R"({"kind":10,"partially":false,"type":0})", R"({"x":1,"y":2,"width":3,"height":4})",
         "3.000000"},
        {"clearMap", [](P& p) { return text(p.clearMap(lp::MapKind::Sweep)); }, "clearmap", "10", "false", "false"},
        {"getLocation", [](P& p) { return text(p.getLocation()); }, "getlocation", "null", R"({"x":1,"y":2,"z":0})",
         "1.000000,2.000000"},
        {"getPose", [](P& p) { return text(p.getPose()); }, "getpose", "null", R"({"x":1,"yaw":0.5})",
         "1.000000,0.500000"},
        {"setPose", [](P& p) { return text(p.setPose(samplePose())); }, "setpose", poseJson, "true", "true"},
        {"getMapLocalization", [](P& p) { return text(p.getMapLocalization()); }, "getlocalization", "null", "true",
         "true"},
        {"setMapLocalization", [](P& p) { return text(p.setMapLocalization(false)); }, "setlocalization",
         R"({"value":false})", "true", "true"},
        {"getMapUpdate", [](P& p) { return text(p.getMapUpdate(lp::MapKind::Uwb)); }, "getupdate", R"({"kind":20})",
         "true", "true"},
        {"setMapUpdate keeps enable and kind apart", [](P& p) { return text(p.setMapUpdate(true, lp::MapKind::Sweep)); },
         "setupdate", R"({"kind":10,"value":true})", "true", "true"},
        {"getLoopClosure", [](P& p) { return text(p.getLoopClosure()); }, "getloopclosure", "null", "false", "false"},
        {"setLoopClosure", [](P& p) { return text(p.setLoopClosure(true)); }, "setloopclosure", R"({"value":true})",
         "true", "true"},
        {"getLocalizationQuality", [](P& p) { return std::to_string(p.getLocalizationQuality()); },
         "getlocalizationquality", "null", "87", "87"},
        {"getAuxLocation", [](P& p) { return std::to_string(p.getAuxLocation().id); }, "getauxlocation", "null",
         R"({"id":4,"location":{"x":1,"y":2,"z":0}})", "4"},
        {"getHomePose", [](P& p) {
             // The text of a pose is x and yaw, here 3 and 1 from the reply; the "optional" field
             // itself only decides the returned bool.
             Pose pose;
             const bool found = p.getHomePose(pose);
             return text(found) + ":" + text(pose);
         }, "gethomepose", "null", R"({"optional":true,"x":3,"yaw":1})", "true:3.000000,1.000000"},
        {"getHomePose of none leaves the pose", [](P& p) {
             // The reply carries x = 3 although it says there is no home pose. The caller's 1 and
             // 0.5 must survive, so the fields may not be read before "optional" has been looked
             // at.
             Pose pose = samplePose();
             const bool found = p.getHomePose(pose);
             return text(found) + ":" + text(pose);
         }, "gethomepose", "null", R"({"optional":false,"x":3})", "false:1.000000,0.500000"},
        {"setHomePose", [](P& p) { return text(p.setHomePose(samplePose())); }, "sethomepose", poseJson, "true", "true"},
        {"getHomeDocks", [](P& p) {
             // A list of the wrong length becomes "?" and fails the comparison, instead of the
             // index reaching into an empty vector.
             const auto docks = p.getHomeDocks();
             return docks.size() == 1 ? docks[0].name : "?";
         }, "gethomedocks", "null", R"([{"name":"d7"}])", "d7"},
        {"setHomeDocks", [](P& p) { return text(p.setHomeDocks({sampleDock()})); }, "sethomedocks",
         std::string("[") + dockJson + "]", "true", "true"},
        {"registerHomeDock", [](P& p) { return p.registerHomeDock({{"k", "v"}}).name; }, "registerhomedock",
         R"({"metadata":{"k":"v"}})", R"({"name":"d3"})", "d3"},
        {"addHomeDock", [](P& p) { return p.addHomeDock(sampleDock()).name; }, "addhomedock", dockJson,
         R"({"name":"d2"})", "d2"},
        {"editHomeDock", [](P& p) { return text(p.editHomeDock(sampleDock())); }, "edithomedock", dockJson, "true",
         "true"},
        {"eraseHomeDock passes the text on", [](P& p) { return text(p.eraseHomeDock("dock \"7\"")); },
         "erasehomedock", R"("dock \"7\"")", "true", "true"},
        {"clearHomeDocks", [](P& p) { return text(p.clearHomeDocks()); }, "clearhomedocks", "null", "true", "true"},
        {"getAuxLocalizationStatus", [](P& p) {
             return text(p.getAuxLocalizationStatus(lp::AuxLocalizationSource(2)).isSupported);
         }, "getauxlocalizationstatus", R"({"source":2})", R"({"source":2,"isSupported":true})", "true"},
        {"getImuInRobotCoordinate", [](P& p) {
             core::Imu imu;
             const bool found = p.getImuInRobotCoordinate(imu);
             return text(found) + ":" + std::to_string(imu.timestamp);
         }, "getimuinrobotcoordinate", "null", R"({"optional":true,"timestamp":5})", "true:5"},
        {"getImuInRobotCoordinate of none leaves the reading", [](P& p) {
             core::Imu imu;
             // A marker that the reply does not contain: it is still there afterwards only if the
             // reading was left untouched.
             imu.timestamp = 77;
             const bool found = p.getImuInRobotCoordinate(imu);
             return text(found) + ":" + std::to_string(imu.timestamp);
         }, "getimuinrobotcoordinate", "null", R"({"optional":false})", "false:77"},
        {"updateRobotFloorStatus", [](P& p) {
             lp::RobotFloorStatus status;
             status.building = "B";
             status.floor = "3";
             return text(p.updateRobotFloorStatus(status));
         }, "updaterobotfloorstatus", R"({"building":"B","floor":"3"})", "true", "true"},
        {"getRobotFloorStatus", [](P& p) {
             // This reply has no "optional" field and still counts as found; only the explicit
             // false of the next row means that there is no status.
             lp::RobotFloorStatus status;
             const bool found = p.getRobotFloorStatus(status);
             return text(found) + ":" + status.building + "/" + status.floor;
         }, "getrobotfloorstatus", "null", R"({"building":"B","floor":"7"})", "true:B/7"},
        {"getRobotFloorStatus of none leaves the status", [](P& p) {
             lp::RobotFloorStatus status;
             status.floor = "old";
             const bool found = p.getRobotFloorStatus(status);
             return text(found) + ":" + status.floor;
         }, "getrobotfloorstatus", "null", R"({"optional":false})", "false:old"},
        {"getTagPose", [](P& p) {
             // The number of tag ids stands for the whole result: two ids in the reply give "2",
             // and an empty result gives "none".
             const auto tag = p.getTagPose();
             return tag ? std::to_string(tag->tagIds.size()) : "none";
         }, "gettagpose", "null", R"({"optional":true,"pose":{"x":1},"tagIds":[3,4]})", "2"},
        {"getTagPose of none", [](P& p) { return p.getTagPose() ? "some" : "none"; }, "gettagpose", "null",
         R"({"optional":false})", "none"},
        {"searchAttainableTarget keeps start, end and distance in order", [](P& p) {
             // All the coordinates that matter differ, so swapping start with end, or x with y,
             // would change the arguments sent.
             return text(p.searchAttainableTarget(Location{1, 2, 0}, Location{3, 4, 0.5}, 1.5f));
         }, "serachattainabletarget",
         R"({"end":{"x":3.0,"y":4.0,"z":0.5},"serachdistance":1.5,"start":{"x":1.0,"y":2.0,"z":0.0}})",
         R"({"x":2.5,"y":3,"z":0})", "2.500000,3.000000"},
        {"getCorridorBoundaries", [](P& p) { return std::to_string(p.getCorridorBoundaries(1.5f, 0.25f).size()); },
         "getcorridorboundaries", R"({"max_distance":0.25,"min_length":1.5})", R"({"lines":""})", "0"},
    };
    return cases;
}

// One provider and one client serve all the rows, so a row also runs after the requests of those
// before it.
TEST(KaironLocationProviderOperations, each_operation_sends_one_request_and_returns_its_typed_result)
{
    auto client = boost::make_shared<ScriptedClient>();
    KaironLocationProviderImpl provider(client);
    pilotdeck::test::expectFeatureOperations(*client, provider, providerCases());
}

// The explore map of the kind-60 tests: 5 × 5 cells of 0.45 m at the origin,
// free space with a free centre cell ringed by occupied ones, and one track
// point on the centre. Cells 0.45, 0.64 and 0.9 m from the track lie around it.
constexpr int centre = 12;

// Cells are stored row by row, index = row × 5 + column. Free cells are negative and occupied ones
// positive, which is why the vector is signed although the map travels as unsigned bytes.
std::vector<int8_t> exploreCells()
{
    std::vector<int8_t> cells(25, -40);
    // Fills indices 6 to 8, 11 to 13 and 16 to 18, the middle 3 × 3 block.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) cells[r * 5 + c] = 40;
    // Must follow the loop, which has just set index 12 to 40 as well. The value -10 differs from
    // the -40 of the outer cells, so the centre can be told from them.
    cells[centre] = -10;
    return cells;
}

// The size of the grid is not checked against the number of cells, which lets a test build a map
// that contradicts itself.
Json::Value exploreMapJson(const std::vector<int8_t>& cells, int columns = 5, int rows = 5)
{
    Json::Value json;
    json["type"] = 0;
    json["real_x"] = 0;
    json["real_y"] = 0;
    json["dimension_x"] = columns;
    json["dimension_y"] = rows;
    json["resolution"] = 0.45;
    // Converts each signed cell to its byte, -40 to 216 and -10 to 246; the expectations below
    // convert back or compare bytes.
    json["map_data"] = core::encodeByteBlob(std::vector<uint8_t>(cells.begin(), cells.end()));
    json["timestamp"] = 9;
    return json;
}

// The default is a single track whose two ends coincide at the middle of cell 12: 2.5 × 0.45 =
// 1.125 on both axes. An empty vector gives a reply without tracks.
Json::Value tracksReply(std::vector<core::Line> lines = {{1.125f, 1.125f, 1.125f, 1.125f, 1}})
{
    Json::Value reply;
    reply["lines"] = core::toJson(lines);
    return reply;
}

// The parameters are pasted in as raw JSON, so a test can pass values of the wrong type. The wifi
// entry has nothing to do with the filter; it is there so that the logging test can search for it.
std::string configWith(const std::string& parameters)
{
    return R"({"wifi":{"password":"s3cret"},"mapping":{"operational_map_filter_parameters":)" + parameters + "}}";
}

// A provider whose client already has a good reply for each of the three requests. A test can
// replace one of them through the client before it calls read.
struct Kind60 {
    boost::shared_ptr<ScriptedClient> client = boost::make_shared<ScriptedClient>();
    // Has to be declared after the client, since members are initialised in that order and this
    // one is built from it.
    KaironLocationProviderImpl provider{client};

    Kind60(const std::string& config, const Json::Value& tracks = tracksReply(),
           const Json::Value& map = exploreMapJson(exploreCells()))
    {
        client->on("getmapdata", ScriptedClient::reply(map));
        // Wraps the text as a JSON string without parsing it, so even text that is not JSON can be
        // sent.
        client->on("getrobotconfig", ScriptedClient::reply(Json::Value(config)));
        client->on("getlines", ScriptedClient::reply(tracks));
    }
    // Asks for the whole default map: 5 cells × 0.45 m = 2.25 m on each side.
    lp::Map read() { return provider.getMap(lp::MapType::Bitmap, core::RectangleF(0, 0, 2.25f, 2.25f), lp::MapKind::Operational); }
    // The command words in the order they were sent, for checking sequence and number in a single
    // comparison.
    std::vector<std::string> words() const
    {
        std::vector<std::string> words;
        for (const auto& call : client->calls()) words.push_back(call.word);
        return words;
    }
};

TEST(KaironLocationProviderKind60, explore_map_configuration_and_tracks_are_asked_in_order_and_never_kind_60)
{
    Kind60 robot(R"({"other":1})");
    robot.read();
    const auto calls = robot.client->calls();
    // Comparing the complete list also rules out any extra request. It is an assertion because the
    // lines below index the three calls.
    ASSERT_EQ(robot.words(), (std::vector<std::string>{"getmapdata", "getrobotconfig", "getlines"}));
    // The provider asks for kind 0 over the caller's area; kind 60 itself never appears on the
    // wire.
    EXPECT_EQ(compactJson(calls[0].args),
              compactJson(R"({"area":{"height":2.25,"width":2.25,"x":0.0,"y":0.0},"kind":0,"partially":false,"type":0})"));
    EXPECT_EQ(compactJson(calls[1].args), "null");
    EXPECT_EQ(compactJson(calls[2].args), compactJson(R"({"usage":"virtual_track"})"));
}

TEST(KaironLocationProviderKind60, the_configured_parameters_reach_the_filter)
{
    using Changes = std::vector<std::pair<int, int8_t>>;
    // The 13 cells whose middles lie at most 0.9 m from the track. The next ones out, such as
    // index 1, are √5 × 0.45 ≈ 1.006 m away, just beyond an expand radius of 1. With the default
    // band of 0.8 m, indices 2, 10, 14 and 22 would drop out.
    const Changes nearTrack127 = {{2, 127}, {6, 127}, {7, 127}, {8, 127}, {10, 127}, {11, 127}, {12, 127},
                                  {13, 127}, {14, 127}, {16, 127}, {17, 127}, {18, 127}, {22, 127}};
    struct Case {
        const char* name;
        std::string config;
        Json::Value tracks;
        // Pairs of cell index and new value; every cell not listed must come back as the robot
        // sent it.
        Changes changes;
        uint64_t timestamp;
    };
    // The timestamp tells two kinds of unchanged map apart. With an even window the filter ran but
    // altered nothing, giving 0; without tracks the robot's map is returned with its own 9. A
    // purge radius of 0.3 m reaches only the centre, since the nearest neighbour is 0.45 m away,
    // and turns it to 127. A purge radius of 2 m still stops at the expand radius.
    const Case cases[] = {
        {"no mapping: window 1, band 0.8 m, no purge", R"({"other":1})", tracksReply(), {{centre, 40}}, 0},
        {"configuration not JSON", "{mapping", tracksReply(), {{centre, 40}}, 0},
        {"purge 0.3", configWith(R"({"map_filter_force_purge_radius":0.3})"), tracksReply(), {{centre, 127}}, 0},
        {"purge 0", configWith(R"({"map_filter_force_purge_radius":0})"), tracksReply(), {{centre, 40}}, 0},
        {"integer expand radius 1 with purge 2", configWith(R"({"map_filter_expand_radius":1,)"
                                                            R"("map_filter_force_purge_radius":2})"),
         tracksReply(), nearTrack127, 0},
        {"even window", configWith(R"({"map_filter_window_size":2})"), tracksReply(), {}, 0},
        {"no virtual tracks", configWith(R"({"map_filter_force_purge_radius":0.3})"), tracksReply({}), {}, 9},
    };
    for (const Case& c : cases) {
        // A new fixture for each row, so no script or recorded call carries over.
        Kind60 robot(c.config, c.tracks);
        const lp::Map map = robot.read();
        std::vector<int8_t> expected = exploreCells();
        for (const auto& [index, value] : c.changes) expected[static_cast<std::size_t>(index)] = value;
        // The map holds unsigned bytes; they are converted to signed cells so that a failure
        // prints -10 and not 246.
        EXPECT_EQ(std::vector<int8_t>(map.getMapData().begin(), map.getMapData().end()), expected) << c.name;
        EXPECT_EQ(map.getMapTimestamp(), c.timestamp) << c.name;
    }
}

TEST(KaironLocationProviderKind60, a_failed_step_throws_its_error_and_sends_nothing_after_it)
{
    struct Case {
        const char* name;
        const char* word;
        // Takes the place of the good reply for this row's word; the other two replies stay as
        // they are.
        ScriptedClient::Script script;
        const char* exception;
        // Counts the failing request too: a refused configuration gives 2, the explore map and the
        // configuration, and the tracks are not asked for.
        std::size_t sent;
    };
    // A parameter of the wrong type throws, unlike configuration text that is not JSON, which
    // falls back to the defaults. It is noticed before the tracks are requested, hence 2 requests,
    // the same as for a refusal.
    const Case cases[] = {
        {"explore map refused", "getmapdata", ScriptedClient::fail(7), "UnsupportedCommandException", 1},
        {"configuration refused", "getrobotconfig", ScriptedClient::fail(7), "UnsupportedCommandException", 2},
        {"window of the wrong type", "getrobotconfig",
         ScriptedClient::reply(Json::Value(configWith(R"({"map_filter_window_size":"3"})"))), "ParseInvalidException", 2},
        {"radius of the wrong type", "getrobotconfig",
         ScriptedClient::reply(Json::Value(configWith(R"({"map_filter_expand_radius":[1]})"))), "ParseInvalidException",
         2},
        {"tracks refused", "getlines", ScriptedClient::fail(11), "OutOfResourceException", 3},
    };
    for (const Case& c : cases) {
        Kind60 robot(R"({})");
        robot.client->on(c.word, c.script);
        try {
            robot.read();
            // Records the failure without leaving the loop, so the number of requests and the
            // remaining rows are still checked.
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const system::detail::ExceptionBase& error) {
            // Comparing the name lets a single handler serve rows that expect different exception
            // types.
            EXPECT_EQ(error.name(), c.exception) << c.name;
        }
        EXPECT_EQ(robot.client->calls().size(), c.sent) << c.name;
    }
}

TEST(KaironLocationProviderKind60, odd_parameters_and_an_unusable_map_are_logged_without_the_configuration)
{
    // Must exist before the map is read, because the messages under test are written during that
    // call.
    pilotdeck::test::DefaultLogCapture capture;
    // Eight cells for a 3 × 3 grid: the filter cannot use the map.
    Kind60 robot(configWith(R"({"map_filter_window_size":1000,"map_filter_expand_radius":1e39})"), tracksReply(),
                 exploreMapJson(std::vector<int8_t>(8, -40), 3, 3));
    // Nothing here throws: odd values, 1e39 being beyond the range of a float, and a map that does
    // not fit its grid lead to log entries only.
    const lp::Map map = robot.read();
    // A 3 × 3 grid needs nine cells and has eight, so the robot's map comes back as it was, with
    // its timestamp of 9 rather than the 0 of a filtered one.
    EXPECT_EQ(map.getMapData(), std::vector<uint8_t>(8, static_cast<uint8_t>(-40)));
    EXPECT_EQ(map.getMapTimestamp(), 9u);
    const auto provider = capture.textsFrom("vemo.robot_platforms.detail.KaironLocationProviderImpl");
    const auto parameters = capture.textsFrom("vemo.robot_platforms.detail.OperationalMapParameters");
    // One message from the provider, about the map, and two from the reading of the parameters,
    // which had two odd values to deal with.
    EXPECT_EQ(provider.size(), 1u);
    EXPECT_EQ(parameters.size(), 2u);
    // The configuration also holds the robot's wifi password, so no message may quote the text it
    // came from.
    for (const auto& texts : {provider, parameters})
        for (const std::string& text : texts) EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
}

// Without a client: whatever needs none answers, anything else would crash.
TEST(KaironLocationProviderImpl, identity_and_map_types_are_answered_without_a_request)
{
    KaironLocationProviderImpl provider(nullptr);
    EXPECT_EQ(provider.getId(), "vemo.features.location_provider");
    EXPECT_EQ(provider.getDescription(), "Location provider provides robot pose and environment maps");
    EXPECT_EQ(provider.getVersion(), core::FeatureVersion{});
    EXPECT_TRUE(provider.start());
    EXPECT_TRUE(provider.stop());
    EXPECT_EQ(provider.getAvailableMapTypes(), std::vector<lp::MapType>{lp::MapType::Bitmap});
    // The operational map exists only as a bitmap. The type has to be rejected before the first
    // request, since there is no client here to send it.
    EXPECT_THROW(provider.getMap(lp::MapType::Points, core::RectangleF(), lp::MapKind::Operational),
                 InvalidArgumentsException);
}

} // namespace
} // namespace vemo::robot_platforms::detail::location_provider_impl_test
