/*
 * Uploads composite maps through CompositeMapSetter to scripted fake robots and judges the result
 * by the requests the robot recorded, the reported steps and the list of failed writes. The REST
 * tests start from a robot that accepts everything, replace single answers, and compare the
 * traffic, shortened by requestWords, with the complete sequence in fullUpload. The command
 * protocol tests cover the wait for the robot's map, where a read may fail several times before it
 * succeeds. The last test pulls walls with CompositeMapGetter and sends them back to check that
 * their ids survive.
 */
#include "robot_platforms/objects/composite_map_setter.h"

#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/image_features_map.h"
#include "features/location_provider/points_map.h"
#include "features/location_provider/rectangle_area_map.h"
#include "robot_platforms/sdk_exceptions.h"
#include "sdk/robot_platforms/objects/robot_map_script.h"
#include "sdk/robot_platforms/objects/upload_map_fixture.h"
#include "support/connected_client.h"
#include "support/fake_rest_robot.h"
#include "support/json_text.h"
#include "support/source_log_capture.h"
#include "system/serialization/buffer_stream_adaptor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace vemo::robot_platforms::objects {
namespace {

using namespace testing;
using pilotdeck::test::FakeRestRequest;
using pilotdeck::test::FakeRestRobot;
using robot_platforms::detail::objects::MapPackage;

// Shares its name with the core namespace. Names such as core::Pose still resolve, because lookup
// before "::" ignores variables.
const std::string core = "/api/core/";
// Lies outside the JSON root above, so stripping that prefix in requestWords leaves it whole and
// recognisable.
const std::string mapUpload = "/kairon/locationprovider/map";

// Builds the robot's answer to a map read: a 2 by 1 grid with the cells 7 and 8, serialised as a
// package. The string is made from iterators, so zero bytes in the package do not cut it short.
std::string explorePackage()
{
    lp::BitmapMap map;
    map.setMapData(core::Vector2f(0, 0), Eigen::Vector2i(2, 1), 0.05f, {7, 8}, 0);
    std::vector<uint8_t> bytes;
    system::serialization::BufferStreamAdaptor stream(bytes);
    MapPackage(map, lp::MapType::Bitmap, lp::MapKind::Explorer, false).serialize(stream);
    return std::string(bytes.begin(), bytes.end());
}

// Map uploads answered by the kind in their package, "true" for kinds without an entry.
FakeRestRobot::Responder uploadsByKind(std::map<int, FakeRestRobot::Responder> byKind)
{
    // The table is captured by value because the responder is called long after this function has
    // returned. A body that cannot be read as a package is treated like a kind without an entry
    // and also gets "true".
    return [byKind](const FakeRestRequest& request) {
        const auto package = packageOf(request.body);
        const auto found = package ? byKind.find(int(package->getKind())) : byKind.end();
        return found != byKind.end() ? found->second(request) : FakeRestRobot::reply(200, "true")(request);
    };
}

// A robot that takes every write and reports the map kinds 50, 70 and 10.
void scriptAcceptingRobot(FakeRestRobot& robot, std::map<int, FakeRestRobot::Responder> uploads = {})
{
    const auto yes = FakeRestRobot::reply(200, "true");
    // The three kinds cover different cases: 50 is filled by the full test map, 70 is absent from
    // it and gets cleared, and 10 is neither filled nor cleared.
    robot.on("GET", core + "locationprovider/mapkinds", FakeRestRobot::reply(200, "[50, 70, 10]"));
    robot.on("POST", mapUpload, uploadsByKind(std::move(uploads)));
    for (const char* usage : {"walls", "tracks"}) {
        robot.on("DELETE", core + "artifactprovider/" + usage, yes);
        robot.on("POST", core + "artifact/v1/lines/" + usage, yes);
    }
    robot.on("PUT", core + "locationprovider/homedocks", yes);
    robot.on("PUT", core + "locationprovider/sethomepose", yes);
    robot.on("PUT", core + "locationprovider/pois", yes);
    robot.on("POST", core + "locationprovider/pose", yes);
    // These numbers come back in the body of the following map read, where the content test looks
    // for them.
    robot.on("GET", core + "locationprovider/knownarea",
             FakeRestRobot::reply(200, R"({"x":-1,"y":-2,"width":10,"height":8})"));
    robot.on("GET", core + "locationprovider/map", FakeRestRobot::reply(200, explorePackage()));
}

// "METHOD path" below the JSON root; map uploads as "POST map:kind".
std::vector<std::string> requestWords(const FakeRestRobot& robot)
{
    std::vector<std::string> words;
    for (const FakeRestRequest& request : robot.requests()) {
        std::string target = request.target;
        // Only a prefix is removed, so reading the map shows up as "GET locationprovider/map" and
        // is never mistaken for an upload.
        if (target.compare(0, core.size(), core) == 0) target.erase(0, core.size());
        if (target == mapUpload) {
            const auto package = packageOf(request.body);
            // An unreadable package becomes "map:?", which makes the comparison fail with a
            // readable word rather than crash.
            target = "map:" + (package ? std::to_string(int(package->getKind())) : std::string("?"));
        }
        words.push_back(request.method + " " + target);
    }
    return words;
}

// The whole conversation for everyLayerMap, in order. Tests address it by position, as request(7)
// for the home docks, and by length through the sent counts, so adding or moving an entry means
// adjusting those numbers too.
const std::vector<std::string> fullUpload = {
    "GET locationprovider/mapkinds",
    "POST map:0",
    "DELETE artifactprovider/walls",
    "POST artifact/v1/lines/walls",
    "POST artifact/v1/lines/walls",
    "POST artifact/v1/lines/walls",
    "DELETE artifactprovider/tracks",
    "PUT locationprovider/homedocks",
    "PUT locationprovider/sethomepose",
    "PUT locationprovider/pois",
    "POST map:20",
    "POST map:50",
    "POST map:80",
    "POST map:70",
    "POST locationprovider/pose",
    "GET locationprovider/knownarea",
    "GET locationprovider/map",
};

// Gives each test its own robot with a REST client connected to it. The robot is declared first
// because the client is built from it, and members are destroyed in reverse, so the client goes
// before the robot does.
struct RestSetterTest : ::testing::Test {
    FakeRestRobot robot;
    boost::shared_ptr<robot_platforms::detail::KaironHttpsClient> client = pilotdeck::test::connectedRestClient(robot);
    RecordingCallback callback{300, 10};
    // Copied from the setter by upload, as the setter itself is gone once upload returns. Each
    // upload replaces the previous list.
    std::vector<std::string> failed;

    // Sends the map with a new setter and a pose of x 1 and yaw 0.5, values the content test finds
    // again in the pose request. The default filter is empty and selects the whole map.
    bool upload(const CompositeMap& map, const core::Metadata& filter = {})
    {
        CompositeMapSetter setter(client, &callback);
        core::Pose pose;
        pose.x = 1;
        pose.yaw = 0.5;
        const bool done = setter.setCompositeMap(map, pose, filter);
        failed = setter.failedWrites();
        return done;
    }
    // Positions follow fullUpload. at() throws for an index past the end, so a request that was
    // not sent fails the test instead of reading stray memory.
    FakeRestRequest request(size_t index) const { return robot.requests().at(index); }
};

TEST_F(RestSetterTest, every_layer_kind_reaches_the_robot_in_order_with_its_content)
{
    scriptAcceptingRobot(robot);
    ASSERT_TRUE(upload(everyLayerMap()));
    EXPECT_TRUE(failed.empty());
    // Stops the test on any difference, since everything below picks its request by position.
    ASSERT_EQ(requestWords(robot), fullUpload);
    // Twelve steps cover seventeen requests: the walls take one clearing and three lines, the home
    // dock step also sends the home pose, and the robot map step reads the known area first.
    EXPECT_EQ(callback.steps,
              (std::vector<std::string>{"map kinds", "explore map", "virtual walls", "virtual tracks",
                                        "home dock pose", "points of interest", "uwb map", "dbow map",
                                        "rectangle area map", "clearing of the marker map", "robot pose",
                                        "robot map"}));

    const auto grid = packageOf(request(1).body);
    ASSERT_TRUE(grid);
    // The grid goes out as a whole map, whereas the points further down go out as a partial one.
    EXPECT_FALSE(grid->isPartially());
    const lp::Map& bitmap = grid->getMap();
    EXPECT_EQ(bitmap.getMapPosition(), core::Vector2f(-2.5f, -1.25f));
    EXPECT_EQ(bitmap.getMapDimension(), Eigen::Vector2i(100, 50));
    EXPECT_EQ(bitmap.getMapData(), exploreGrid()->mapData());

    // Name order "-3", "12", "wall"; the word takes the first id no name uses.
    std::vector<std::string> lines;
    // Requests 3 to 5 add one wall each. The start x of 2, 1 and 0 tells which wall an id was
    // given to.
    for (size_t i = 3; i < 6; ++i) lines.push_back(pilotdeck::test::compactJson(request(i).body.c_str()));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"endp":{"x":2.0,"y":1.0},"id":-3,"startp":{"x":2.0,"y":0.0}})",
                         R"({"endp":{"x":1.0,"y":1.0},"id":12,"startp":{"x":1.0,"y":0.0}})",
                         R"({"endp":{"x":0.0,"y":1.0},"id":0,"startp":{"x":0.0,"y":0.0}})"}));

    // Docks in name order; the home pose is the first one's.
    const Json::Value docks = pilotdeck::test::parseJson(request(7).body);
    ASSERT_EQ(docks.size(), 3u);
    EXPECT_EQ(docks[0]["name"].asString() + docks[1]["name"].asString() + docks[2]["name"].asString(), "abc");
    EXPECT_EQ(pilotdeck::test::parseJson(request(8).body)["x"].asDouble(), docks[0]["pose"]["x"].asDouble());
    EXPECT_NE(request(9).body.find("p1"), std::string::npos);

    const auto points = packageOf(request(10).body);
    ASSERT_TRUE(points);
    EXPECT_TRUE(points->isPartially());
    // Must stop the test when it fails, as the next line reads the point at index 1.
    ASSERT_EQ(lp::PointsMap(points->getMap()).getPointCount(), 2u);
    EXPECT_EQ(lp::PointsMap(points->getMap()).pointAt(1).id, 12u);

    const auto features = packageOf(request(11).body);
    ASSERT_TRUE(features);
    ASSERT_EQ(lp::ImageFeaturesMap(features->getMap()).getFeatureCount(), 1u);
    EXPECT_EQ(lp::ImageFeaturesMap(features->getMap()).featureAt(0).database_id, 41u);

    const auto areas = packageOf(request(12).body);
    ASSERT_TRUE(areas);
    EXPECT_EQ(lp::RectangleAreaMap(areas->getMap()).getId(), "areas-1");
    EXPECT_EQ(lp::RectangleAreaMap(areas->getMap()).getAreaCount(), 1u);

    // Kind 70 was the robot's and the map has none: it is cleared, kind 10 is left alone.
    const auto cleared = packageOf(request(13).body);
    ASSERT_TRUE(cleared);
    EXPECT_EQ(lp::ImageFeaturesMap(cleared->getMap()).getFeatureCount(), 0u);

    // Only x and yaw were set by upload; the other fields show the zeros of a default pose.
    EXPECT_EQ(pilotdeck::test::compactJson(request(14).body.c_str()),
              R"({"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0})");
    // The explore map is read over the area the robot knows now.
    EXPECT_NE(request(16).body.find(R"("area":{"height":8.0,"width":10.0,"x":-1.0,"y":-2.0})"), std::string::npos);
}

// One write fails (500) or is refused ("false"): the upload goes on, says which
// write failed and reports false; a cleared but unfilled wall list counts.
TEST_F(RestSetterTest, a_failed_write_is_named_and_the_rest_of_the_map_still_goes_out)
{
    // Two ways to fail: an HTTP error, and a successful reply whose body says no. Both must end up
    // in the list of failed writes.
    const auto broken = FakeRestRobot::reply(500);
    const auto refused = FakeRestRobot::reply(200, "false");
    const struct {
        const char* name;
        // Replaces a route of the accepting robot, so it has to run after scriptAcceptingRobot.
        // Cases that fail a map upload leave it empty and take their answer from the uploads table
        // below.
        std::function<void(FakeRestRobot&)> inject;
        std::vector<std::string> failed;
        // Each entry takes away one occurrence, so a word sent three times in the full upload is
        // listed three times when none of them goes out. Every word must occur in fullUpload,
        // because the result of the search is erased unchecked.
        std::vector<std::string> missing;  // requests of the full upload not sent
    } cases[] = {
        {"walls not cleared", [&](auto& r) { r.on("DELETE", core + "artifactprovider/walls", refused); },
         {"clearing of the virtual walls"},
         {"POST artifact/v1/lines/walls", "POST artifact/v1/lines/walls", "POST artifact/v1/lines/walls"}},
        {"walls cleared, not added", [&](auto& r) { r.on("POST", core + "artifact/v1/lines/walls", broken); },
         {"virtual walls line -3", "virtual walls line 12", "virtual walls line 0"}, {}},
        {"tracks fail", [&](auto& r) { r.on("DELETE", core + "artifactprovider/tracks", broken); },
         {"clearing of the virtual tracks"}, {}},
        {"points fail", [&](auto&) {}, {"uwb map"}, {}},
        {"image features refused", [&](auto&) {}, {"dbow map"}, {}},
        {"rectangle areas fail", [&](auto&) {}, {"rectangle area map"}, {}},
        {"clearing kind 70 fails", [&](auto&) {}, {"clearing of the marker map"}, {}},
        {"grid refused", [&](auto&) {}, {"explore map \"ground\""}, {}},
        {"home docks refused", [&](auto& r) { r.on("PUT", core + "locationprovider/homedocks", refused); },
         {"home dock pose"}, {}},
        {"home pose refused", [&](auto& r) { r.on("PUT", core + "locationprovider/sethomepose", refused); },
         {"home pose"}, {}},
    };
    // Map uploads share one route and differ only by the kind in the package, so their failures
    // are scripted by kind. The keys must equal the case names exactly; a mistyped one would leave
    // that case with a robot that accepts everything.
    const std::map<std::string, std::map<int, FakeRestRobot::Responder>> uploads = {
        {"points fail", {{20, broken}}},
        {"image features refused", {{50, refused}}},
        {"rectangle areas fail", {{80, broken}}},
        {"clearing kind 70 fails", {{70, broken}}},
        {"grid refused", {{0, refused}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before the upload starts so that it sees the messages logged on the way.
        pilotdeck::test::SourceLogCapture log("vemo.robot_platforms.objects.CompositeMapSetter");
        // Hides the fixture's robot so that each case begins with an empty request record.
        FakeRestRobot robot;
        const auto found = uploads.find(c.name);
        scriptAcceptingRobot(robot, found != uploads.end() ? found->second : std::map<int, FakeRestRobot::Responder>{});
        c.inject(robot);
        CompositeMapSetter setter(pilotdeck::test::connectedRestClient(robot), &callback);
        EXPECT_FALSE(setter.setCompositeMap(everyLayerMap(), core::Pose()));
        EXPECT_EQ(setter.failedWrites(), c.failed);
        // Taking the first name requires a non-empty list, which every case provides.
        EXPECT_TRUE(log.contains(c.failed.front()));
        std::vector<std::string> expected = fullUpload;
        for (const auto& word : c.missing) expected.erase(std::find(expected.begin(), expected.end(), word));
        EXPECT_EQ(requestWords(robot), expected);
    }
}

// The map kinds, the grid, the home docks and pose, and the pose end the upload
// with their error; what was sent before stays sent.
TEST_F(RestSetterTest, errors_of_the_essential_writes_end_the_upload)
{
    // Here the robot answers with an HTTP error, which throws. A plain "false" from the grid, home
    // dock or home pose route does not end the upload, as the test above shows.
    const struct {
        const char* method;
        std::string target;
        // Counts from one, so the failing request is the last that was sent: the home docks stand
        // at index 7 in fullUpload and give 8.
        size_t sent;  // requests of the full upload made, the failing one included
    } cases[] = {
        {"GET", core + "locationprovider/mapkinds", 1},
        {"POST", mapUpload, 2},
        {"PUT", core + "locationprovider/homedocks", 8},
        {"PUT", core + "locationprovider/sethomepose", 9},
        {"PUT", core + "locationprovider/pois", 10},
        {"POST", core + "locationprovider/pose", 15},
        {"GET", core + "locationprovider/knownarea", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        FakeRestRobot robot;
        scriptAcceptingRobot(robot);
        // Overrides the accepting answer. For the map route this drops the answers by kind, so the
        // very first upload, the grid, already fails.
        robot.on(c.method, c.target, FakeRestRobot::reply(500));
        CompositeMapSetter setter(pilotdeck::test::connectedRestClient(robot), &callback);
        EXPECT_THROW(setter.setCompositeMap(everyLayerMap(), core::Pose()), HttpInternalServerErrorException);
        // The traffic must be an exact prefix of the full upload, which also proves that nothing
        // follows the failing request.
        EXPECT_EQ(requestWords(robot), std::vector<std::string>(fullUpload.begin(), fullUpload.begin() + c.sent));
    }
}

TEST_F(RestSetterTest, nothing_to_write_or_a_refused_pose_gives_false)
{
    scriptAcceptingRobot(robot);
    EXPECT_FALSE(upload(CompositeMap()));
    // No layer is marked as floor 2 yet, so the filter leaves nothing, the same outcome as with
    // the empty map.
    EXPECT_FALSE(upload(everyLayerMap(), {{"floor", "2"}}));
    // One request per attempt: the map kinds are asked for before it is clear that there is
    // nothing to write, and neither kind 50 nor kind 70 is cleared.
    EXPECT_EQ(requestWords(robot),
              (std::vector<std::string>{"GET locationprovider/mapkinds", "GET locationprovider/mapkinds"}));

    // Only the layers of floor 2; the robot then refuses the pose: no map wait.
    CompositeMap floors = everyLayerMap();
    // Marks the explore grid alone. The image features are then filtered out, so the robot's kind
    // 50 is cleared along with 70, which explains the two uploads after the grid.
    floors.maps()[0]->metadata()["floor"] = "2";
    robot.on("POST", core + "locationprovider/pose", FakeRestRobot::reply(200, "false"));
    EXPECT_FALSE(upload(floors, {{"floor", "2"}}));
    // A refused pose makes the result false without counting as a failed write, so an empty list
    // does not by itself mean success.
    EXPECT_TRUE(failed.empty());
    const auto words = requestWords(robot);
    // Skips the two requests left over from the attempts above.
    EXPECT_EQ(std::vector<std::string>(words.begin() + 2, words.end()),
              (std::vector<std::string>{"GET locationprovider/mapkinds", "POST map:0", "POST map:50", "POST map:70",
                                        "POST locationprovider/pose"}));
}

// Cancelled once the grid reached the robot: while its reply is awaited or
// before the next step, either way nothing more is sent.
TEST_F(RestSetterTest, a_cancel_stops_the_upload_before_the_next_request)
{
    scriptAcceptingRobot(robot);
    // Becomes true with the second recorded request, the grid; the map kinds were the first.
    callback.cancelWhen = [&] { return robot.requestCount() >= 2; };
    EXPECT_FALSE(upload(everyLayerMap()));
    EXPECT_EQ(callback.steps, (std::vector<std::string>{"map kinds", "explore map"}));
    EXPECT_EQ(requestWords(robot), (std::vector<std::string>{"GET locationprovider/mapkinds", "POST map:0"}));
}

// The robot answers "operation fail" while it loads the map: over the command
// protocol, the one that can say so.
struct TcpSetterTest : ::testing::Test {
    // The fixture scripts a robot that takes a grid and a pose, and whose known area and map reads
    // can be made to fail a chosen number of times.
    FakeRobot robot;
    boost::shared_ptr<robot_platforms::detail::KaironTcpClient> client = pilotdeck::test::connectedClient(robot);
    // Twenty pauses of 5 ms, short enough for the test that runs the map wait to its end.
    RecordingCallback callback{20, 5};
    // The number of refusals still to come for each read. The responders hold references to these
    // counters, so a test can set them after the constructor has installed the answers.
    std::atomic<int> knownAreaFailures{0};
    std::atomic<int> mapFailures{0};

    TcpSetterTest()
    {
        // With no kinds reported there is nothing to clear, which leaves the grid as the only map
        // upload.
        robot.on("getmapkinds", FakeRobot::reply(kindsJson({})));
        robot.on("setmapdata", FakeRobot::reply(true));
        robot.on("setpose", FakeRobot::reply(true));
        robot.on("getknownarea", failingFirst(knownAreaFailures, FakeRobot::reply(knownAreaJson())));
        robot.on("getmapdata", failingFirst(mapFailures, FakeRobot::reply(bitmapJson())));
    }
    // Answers "operation fail" while the count is above zero, counting down.
    static FakeRobot::Responder failingFirst(std::atomic<int>& failures, FakeRobot::Responder then)
    {
        return [&failures, then](const Json::Value& request, pilotdeck::test::FakeRobotPeer& peer) {
            // fetch_sub returns the value before the subtraction. From 2, the calls see 2 and 1
            // and are refused, and the third sees 0 and is answered. The counter then runs below
            // zero, so later calls keep succeeding until a test sets it again.
            if (failures.fetch_sub(1) > 0)
                FakeRobot::reply(refusal("operation_fail"))(request, peer);
            else
                then(request, peer);
        };
    }
    size_t count(const char* word) const
    {
        size_t n = 0;
        // The comparison yields 0 or 1, which is added to the count.
        for (const auto& request : robot.requests()) n += request["command"] == word;
        return n;
    }
    bool upload()
    {
        // Each call makes a new setter, so nothing remembered by an earlier one can carry over.
        return CompositeMapSetter(client, &callback).setCompositeMap(CompositeMap({}, {exploreGrid()}), core::Pose());
    }
};

TEST_F(TcpSetterTest, the_map_wait_retries_either_read_and_reads_the_area_each_upload)
{
    knownAreaFailures = 2;
    mapFailures = 3;
    // Only the retries count here: every reply wait and the map wait long enough for a slow robot.
    callback.pollCount = 6000;
    EXPECT_TRUE(upload());
    // Two refusals and one answer make three area reads; three refusals and one answer make four
    // map reads.
    EXPECT_EQ(count("getknownarea"), 3u);
    EXPECT_EQ(count("getmapdata"), 4u);
    // A second upload asks for the known area again.
    EXPECT_TRUE(upload());
    // The counter has run out, so the second upload needs a single read: 3 + 1 = 4. A reused area
    // would leave the count at 3.
    EXPECT_EQ(count("getknownarea"), 4u);
}

TEST_F(TcpSetterTest, the_map_wait_gives_up_after_its_pauses_without_spinning)
{
    // Far more refusals than the wait can use up, so the map read never succeeds.
    mapFailures = 1 << 30;
    // Made here and not through upload(), because the list of failed writes is read from it
    // afterwards.
    CompositeMapSetter setter(client, &callback);
    EXPECT_FALSE(setter.setCompositeMap(CompositeMap({}, {exploreGrid()}), core::Pose()));
    // Running out of pauses is reported as a failed write and a false result, not as an exception.
    EXPECT_EQ(setter.failedWrites(), std::vector<std::string>{"robot map"});
    // 20 pauses of 5 ms: at most one read per pause, and one before the first.
    EXPECT_GE(count("getmapdata"), 1u);
    EXPECT_LE(count("getmapdata"), 21u);
}

// A map pulled from the robot goes back as it came: the getter names a wall by
// its id's unsigned reading, so the robot's -1 is "4294967295" in the map.
TEST(CompositeMapRoundTripTest, pulled_walls_go_back_with_the_ids_the_robot_gave)
{
    FakeRobot robot;
    scriptFullRobot(robot);
    // The negative ids are the hard ones: read as unsigned, -1 is 4294967295 and the minimum is
    // 2147483648. Neither fits a signed 32-bit number, so turning the name back into an id has to
    // accept the unsigned range.
    const std::vector<int32_t> ids = {3, -1, std::numeric_limits<int32_t>::min(), 7};
    std::vector<core::Line> walls;
    // Every wall gets its index as y, which identifies the wall independently of its id.
    for (size_t i = 0; i < ids.size(); ++i) walls.push_back({0, float(i), 1, float(i), ids[i]});
    robot.on("getwalls", FakeRobot::reply(linesJson(walls)));
    // Accepts the commands that have no answer of their own, among them the writes of the upload.
    robot.onOther(FakeRobot::reply(true));
    auto client = pilotdeck::test::connectedClient(robot);
    RecordingCallback callback{300, 10};

    const auto map = CompositeMapGetter(client, &callback).getCompositeMap();
    ASSERT_TRUE(map);
    EXPECT_TRUE(CompositeMapSetter(client, &callback).setCompositeMap(*map, core::Pose()));

    std::map<int32_t, float> sent;  // id => start y, which tells the line
    // Collects the walls from all add requests, so it does not matter how many the setter puts
    // into one.
    for (const Json::Value& request : robot.requests())
        if (request["command"] == "addwalls")
            for (const core::Line& line : core::fromJson<std::vector<core::Line>>(request["args"]))
                sent[line.id] = line.startY;
    // Comparing maps ignores the order of sending but catches a changed id, a lost wall or two
    // walls with swapped ids.
    std::map<int32_t, float> given;
    for (const core::Line& line : walls) given[line.id] = line.startY;
    EXPECT_EQ(sent, given);
}

} // namespace
} // namespace vemo::robot_platforms::objects
