/*
 * Runs the poi operations of the TCP and the HTTPS client from two tables and compares what goes
 * out and what comes back. A row makes one call, and its callback turns the decoded value into a
 * short text that is passed on with the error to the row's Summary. The shared case runners then
 * compare the request and that text with the row. One further test checks a reply of the wrong
 * JSON type, which has to end in an error and an empty point.
 */
#include "robot_platforms/detail/kairon_poi_commands.h"

#include "core/location.h"
#include "core/pose_entry.h"
#include "core/visual_tag_pose.h"
#include "sdk/robot_platforms/detail/kairon_command_cases.h"
#include "sdk/robot_platforms/detail/kairon_route_cases.h"

// Its own namespace: the test files beside it have texts of the same name.
namespace vemo::robot_platforms::detail::poi_commands_test {
namespace {

using core::PoseEntry;
using poi_commands::NamedPoseEntry;
using poi_commands::PoseEntryByName;
using detail::text;


// The values must agree with pointJson, which spells out the same point as the expected request
// text. Metadata stays unset here and appears there as null.
PoseEntry point(const std::string& name)
{
    PoseEntry entry;
    entry.name = name;
    entry.tags = {"t"};
    entry.pose = samplePose();
    entry.flags = 3;
    return entry;
}

// Members stand in alphabetical order, as JsonCpp writes them. The name is inserted without
// escaping, so it must not contain quotes or backslashes.
std::string pointJson(const std::string& name)
{
    return R"({"flags":3,"metadata":null,"name":")" + name + R"(","pose":)" + poseJson + R"(,"tags":["t"]})";
}

// These overloads would hide the text functions of the enclosing namespace, which is why the using
// declaration above is needed for the bool results. std::to_string prints six decimals, so an x of
// 2 becomes "2.000000".
std::string text(const PoseEntry& p) { return p.name + "@" + std::to_string(p.pose.x); }
std::string text(const NamedPoseEntry& p) { return p.first + "/" + p.second.name; }
// Entries are written in iteration order, each closed by a semicolon; no entries give an empty
// text.
std::string text(const PoseEntryByName& points)
{
    std::string out;
    for (const auto& entry : points)
        out += entry.first + "=" + entry.second.name + ";";
    return out;
}

// Keeps the composed texts alive: the tables take c_str() pointers from a static instance, which
// must last as long as they do.
struct PoiTexts {
    std::string point = pointJson("A");
    std::string twoPoints = R"({"payload":{"A":)" + pointJson("A") + R"(,"B":)" + pointJson("B") + "}}";
};

// A row holds its name, the call, the command word, the arguments as JSON, the robot's result and
// the text expected from the callback. Operations without arguments expect "null" as their
// arguments.
const std::vector<CommandCase>& poiCases()
{
    static const PoiTexts t;
    static const std::vector<CommandCase> cases = {
        {"getPois", [](KaironTcpClient& c, Summary s) {
             // The Summary is captured by value because the reply can arrive after this lambda has
             // returned. The reply names x before dock, but the expected text has dock first, in
             // key order.
             c.getPois([s](auto& e, const PoseEntryByName& v) { s(e, text(v)); });
         }, "getpois", "null", R"({"payload":{"x":{"name":"x1"},"dock":{"name":"Dock"}}})", "dock=Dock;x=x1;"},
        {"getPois of none", [](KaironTcpClient& c, Summary s) {
             c.getPois([s](auto& e, const PoseEntryByName& v) { s(e, text(v)); });
         }, "getpois", "null", R"({"payload":null})", ""},
        {"setPois", [](KaironTcpClient& c, Summary s) {
             c.setPois({{"A", point("A")}, {"B", point("B")}}, [s](auto& e, bool v) { s(e, text(v)); });
         }, "setpois", t.twoPoints.c_str(), "true", "true"},
        {"setPois with none", [](KaironTcpClient& c, Summary s) {
             // An empty map goes out as a null payload, not as an empty object.
             c.setPois({}, [s](auto& e, bool v) { s(e, text(v)); });
         }, "setpois", R"({"payload":null})", "true", "true"},
        {"addPoiOnCurrentPose", [](KaironTcpClient& c, Summary s) {
             c.addPoiOnCurrentPose("p", {{"k", "v"}}, [s](auto& e, const PoseEntry& p) { s(e, text(p)); });
         }, "addpoioncurrentpose", R"({"metadata":{"k":"v"},"name":"p"})", R"({"name":"p","pose":{"x":2}})",
         "p@2.000000"},
        {"addPoiOnCurrentPose without metadata", [](KaironTcpClient& c, Summary s) {
             // Empty metadata becomes null while an empty name is still sent as "". The reply has
             // no pose, so x keeps its default and prints as 0.000000.
             c.addPoiOnCurrentPose("", {}, [s](auto& e, const PoseEntry& p) { s(e, text(p)); });
         }, "addpoioncurrentpose", R"({"metadata":null,"name":""})", R"({"name":"q"})", "q@0.000000"},
        {"addPoi", [](KaironTcpClient& c, Summary s) {
             c.addPoi(point("A"), [s](auto& e, bool v) { s(e, text(v)); });
         }, "addpoi", t.point.c_str(), "true", "true"},
        {"editPoi", [](KaironTcpClient& c, Summary s) {
             // The robot may answer a bool operation with an object: its code of 0 decodes to
             // false, with no error implied.
             c.editPoi(point("A"), [s](auto& e, bool v) { s(e, text(v)); });
         }, "editpoi", t.point.c_str(), R"({"code":0})", "false"},
        {"queryPoi", [](KaironTcpClient& c, Summary s) {
             // The argument is a bare JSON string, not an object. In the reply, id becomes the
             // first half of the pair and pose_entry the second, hence "dock/Dock".
             c.queryPoi("dock", [s](auto& e, const NamedPoseEntry& p) { s(e, text(p)); });
         }, "querypoi", R"("dock")", R"({"id":"dock","pose_entry":{"name":"Dock"}})", "dock/Dock"},
        {"queryClosestPoi", [](KaironTcpClient& c, Summary s) {
             c.queryClosestPoi(samplePose(), [s](auto& e, const NamedPoseEntry& p) { s(e, text(p)); });
         }, "queryclosestpoi", poseJson, R"({"id":"7","pose_entry":{"name":"Seven"}})", "7/Seven"},
        {"erasePoi", [](KaironTcpClient& c, Summary s) {
             c.erasePoi("dock", [s](auto& e, bool v) { s(e, text(v)); });
         }, "erasepoi", R"("dock")", "true", "true"},
        {"clearPois", [](KaironTcpClient& c, Summary s) {
             c.clearPois([s](auto& e, bool v) { s(e, text(v)); });
         }, "clearpois", "null", "true", "true"},
        {"adjustPois", [](KaironTcpClient& c, Summary s) {
             c.adjustPois([s](auto& e, bool v) { s(e, text(v)); });
         }, "adjustpois", "null", "true", "true"},
        {"getTagPose", [](KaironTcpClient& c, Summary s) {
             c.getTagPose([s](auto& e, const boost::optional<core::VisualTagPose>& p) {
                 s(e, p ? std::to_string(p->tagIds.size()) + "@" + std::to_string(p->pose.x) : "none");
             });
         }, "gettagpose", "null", R"({"optional":true,"pose":{"x":1},"tagIds":[3,4]})", "2@1.000000"},
        {"getTagPose of none", [](KaironTcpClient& c, Summary s) {
             c.getTagPose([s](auto& e, const boost::optional<core::VisualTagPose>& p) { s(e, p ? "some" : "none"); });
         }, "gettagpose", "null", R"({"optional":false})", "none"},
        {"searchAttainableTarget", [](KaironTcpClient& c, Summary s) {
             // The misspelled "serach" in the command word and in the distance key is what is
             // expected on the wire, so correcting it in the client would fail this row. The
             // distance 1.5 is exact as a float and prints without rounding digits.
             c.searchAttainableTarget(Location{1, 2, 0}, Location{3, 4, 0.5}, 1.5f, [s](auto& e, const Location& l) {
                 s(e, std::to_string(l.x) + "," + std::to_string(l.y));
             });
         }, "serachattainabletarget",
         R"({"end":{"x":3.0,"y":4.0,"z":0.5},"serachdistance":1.5,"start":{"x":1.0,"y":2.0,"z":0.0}})",
         R"({"x":2.5,"y":3,"z":0})", "2.500000,3.000000"},
    };
    return cases;
}

TEST(KaironTcpClientPoiCommands, each_operation_sends_its_word_and_args_and_decodes_its_reply)
{
    expectCommandCases(poiCases());
}

TEST(KaironTcpClientPoiCommands, query_reply_that_is_not_a_record_completes_with_parse_invalid_and_no_point)
{
    pilotdeck::test::FakeRobot robot;
    auto client = connectedClient(robot);
    // The result is a JSON string where the decoder needs an object with id and pose_entry.
    robot.on("querypoi", pilotdeck::test::FakeRobot::reply(Json::Value("dock")));
    std::promise<std::string> outcome;
    client->queryPoi("dock", [&](const boost::system::error_code& e, const NamedPoseEntry& p) {
        outcome.set_value(std::to_string(e.value()) + "|" + text(p));
    });
    // 9 is the value of the error code. The "/" is the separator alone, since the id and the name
    // of the point are both empty. Waiting here also keeps the promise alive until the callback
    // has set it.
    EXPECT_EQ(getWithin(outcome.get_future(), "querypoi"), "9|/");
}

// A row holds its name, the call, the HTTP method, the path, the body, the reply and the expected
// text. Paths alone do not tell operations apart: addPoi and editPoi share one and differ by POST
// and PUT, and erasePoi uses it with DELETE.
const std::vector<RouteCase>& poiRoutes()
{
    static const PoiTexts t;
    static const std::vector<RouteCase> cases = {
        {"getPois", [](KaironHttpsClient& c, Summary s) {
             // The body is empty here, where the TCP command expects "null" for its arguments.
             c.getPois([s](auto& e, const PoseEntryByName& v) { s(e, text(v)); });
         }, "GET", "locationprovider/pois", "", R"({"payload":{"x":{"name":"x1"}}})", "x=x1;"},
        {"setPois", flagged([](KaironHttpsClient& c, auto done) {
             // flagged supplies the callback for operations that report a bool, so the row only
             // passes done on. The body is the same payload text as in the TCP table.
             c.setPois({{"A", point("A")}, {"B", point("B")}}, done);
         }), "PUT", "locationprovider/pois", t.twoPoints.c_str(), "true", "true"},
        {"addPoiOnCurrentPose", [](KaironHttpsClient& c, Summary s) {
             c.addPoiOnCurrentPose("p", {}, [s](auto& e, const PoseEntry& p) { s(e, text(p)); });
         }, "POST", "artifactprovider/addpoioncurrentpose", R"({"metadata":null,"name":"p"})",
         R"({"name":"p","pose":{"x":2}})", "p@2.000000"},
        {"addPoi", flagged([](KaironHttpsClient& c, auto done) { c.addPoi(point("A"), done); }),
         "POST", "artifactprovider/poi", t.point.c_str(), "true", "true"},
        {"editPoi on the same path", flagged([](KaironHttpsClient& c, auto done) { c.editPoi(point("A"), done); }),
         "PUT", "artifactprovider/poi", t.point.c_str(), "true", "true"},
        {"queryPoi sends the bare id", [](KaironHttpsClient& c, Summary s) {
             c.queryPoi("dock", [s](auto& e, const NamedPoseEntry& p) { s(e, text(p)); });
         }, "POST", "artifactprovider/querypoi", R"("dock")", R"({"id":"dock","pose_entry":{"name":"Dock"}})",
         "dock/Dock"},
        {"queryClosestPoi sends the bare pose", [](KaironHttpsClient& c, Summary s) {
             c.queryClosestPoi(samplePose(), [s](auto& e, const NamedPoseEntry& p) { s(e, text(p)); });
         }, "POST", "artifactprovider/queryclosestpoi", poseJson, R"({"id":"7","pose_entry":{"name":"Seven"}})",
         "7/Seven"},
        {"erasePoi is a DELETE with a string body", flagged([](KaironHttpsClient& c, auto done) {
             // The id travels in the body as a quoted JSON string, not in the path.
             c.erasePoi("dock", done);
         }), "DELETE", "artifactprovider/poi", R"("dock")", "true", "true"},
        {"clearPois", flagged([](KaironHttpsClient& c, auto done) { c.clearPois(done); }),
         "POST", "artifactprovider/clearpois", "", "true", "true"},
        {"adjustPois", flagged([](KaironHttpsClient& c, auto done) { c.adjustPois(done); }),
         "POST", "artifactprovider/adjustpois", "", "true", "true"},
        {"getTagPose", [](KaironHttpsClient& c, Summary s) {
             c.getTagPose([s](auto& e, const boost::optional<core::VisualTagPose>& p) {
                 s(e, p ? std::to_string(p->tagIds.size()) : "none");
             });
         }, "GET", "locationprovider/tagpose", "", R"({"optional":true,"pose":{"x":1},"tagIds":[3,4]})", "2"},
        {"searchAttainableTarget keeps the robots' spelling", [](KaironHttpsClient& c, Summary s) {
             // This GET carries a JSON body, with the same misspelled key as the TCP command, and
             // the path repeats the spelling.
             c.searchAttainableTarget(Location{1, 2, 0}, Location{3, 4, 0.5}, 1.5f, [s](auto& e, const Location& l) {
                 s(e, std::to_string(l.x));
             });
         }, "GET", "locationprovider/serachattainabletarget",
         R"({"end":{"x":3.0,"y":4.0,"z":0.5},"serachdistance":1.5,"start":{"x":1.0,"y":2.0,"z":0.0}})",
         R"({"x":2.5,"y":3,"z":0})", "2.500000"},
    };
    return cases;
}

TEST(KaironHttpsClientPoiRoutes, each_operation_sends_its_method_path_and_body_and_decodes_its_reply)
{
    expectRouteCases(poiRoutes());
}

} // namespace
} // namespace vemo::robot_platforms::detail::poi_commands_test
