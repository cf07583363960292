/*
 * Checks the sweeping, go-home, region and path operations of the TCP and HTTPS clients with the
 * same kind of tables as the sensor commands: sweepCases lists command words and arguments,
 * sweepRoutes methods, paths and bodies. Results are turned into text by the sweepText overloads,
 * and onAction builds the callback for the operations that start a robot action. Separate tests
 * make sure that a go-home flag without a word is refused before anything is sent, and that an
 * error word in a reply reaches the caller.
 */
#include "robot_platforms/detail/kairon_sweep_commands.h"

#include "features/motion_planner/action_options.h"
#include "features/motion_planner/path.h"
#include "features/region.h"
#include "features/sweep_motion_options.h"
#include "robot_platforms/detail/objects/move_action_info.h"
#include "sdk/robot_platforms/detail/kairon_command_cases.h"
#include "sdk/robot_platforms/detail/kairon_refusal_cases.h"
#include "sdk/robot_platforms/detail/kairon_route_cases.h"

namespace vemo::robot_platforms::detail {
namespace {

namespace mp = features::motion_planner;
using features::Region;
using features::SweepMotionOptions;
using mp::DockOption;
using mp::GoHomeOptions;
using mp::Path;
using objects::MoveActionInfo;

// Serves as the reply in the rows that start an action. Only the id and the name end up in the
// expected text, so the timestamp and action_type have to be accepted but are not compared.
constexpr const char* actionReply = R"({"timestamp":5,"id":12,"action_name":"SweepAction","action_type":3})";
constexpr const char* actionText = "12:SweepAction";

std::string sweepText(const MoveActionInfo& info) { return std::to_string(info.id) + ":" + info.action_name; }

std::string sweepText(const Path& path)
{
    // A null path is told apart from a path without points, which would give an empty string. The
    // check comes before the points are read.
    if (path.isNull())
        return "null";
    std::string out;
    // Only x and y are written, with the six decimals of std::to_string. The z of a location
    // cannot be checked through this text.
    for (const Location& p : path.getPoints())
        out += std::to_string(p.x) + "," + std::to_string(p.y) + ";";
    return out;
}

// Shows only how many points each path has, so paths of two and no points read "2;0;". The
// coordinates are covered by the overload for a single path.
std::string sweepText(const std::vector<Path>& paths)
{
    std::string out;
    for (const Path& path : paths)
        out += std::to_string(path.getPoints().size()) + ";";
    return out;
}

std::string sweepText(const std::vector<Region>& regions)
{
    std::string out;
    for (const Region& r : regions)
        out += std::to_string(r.id) + ":" + r.label + "@" + std::to_string(r.corners[1].x()) + ";";
    return out;
}

// The id, type and number are 3, 1 and 2, so members mixed up in the JSON would show. The radius
// of 0.5 has an exact float value and is therefore written without rounding digits.
// SAMPLE_REGION_JSON below has to be changed together with this function.
Region sampleRegion()
{
    Region region;
    region.id = 3;
    region.label = "hall";
    region.corners = {core::Vector2f(0, 0), core::Vector2f(2, 0), core::Vector2f(2, 1), core::Vector2f(0, 1)};
    region.rad = 0.5f;
    region.type = 1;
    region.number = 2;
    return region;
}

// The JSON form of sampleRegion, used both as the expected request and as a reply. It is a macro
// because the rows join it with neighbouring string literals at compile time, which a const char*
// constant would not allow.
#define SAMPLE_REGION_JSON                                                                              \
    R"({"id":3,"label":"hall","number":2,"points":[{"x":0.0,"y":0.0},{"x":2.0,"y":0.0},{"x":2.0,"y":1.0},)" \
    R"({"x":0.0,"y":1.0}],"rad":0.5,"type":1})"

// Goes home with only the flag set; built in place, as copying unset
// optionals trips GCC's uninitialised-use check.
template <typename Client>
void backHomeWithFlag(Client& client, DockOption flag, KaironCallback<MoveActionInfo> callback)
{
    GoHomeOptions options;
    options.flag = flag;
    client.backHomeWithOptions(options, std::move(callback));
}

// Sets nothing but the region ids. Options left unset, such as the spacing, do not appear in the
// request, as the startRegionSweep rows show.
SweepMotionOptions regionSweep(std::vector<int32_t> ids)
{
    SweepMotionOptions options;
    options.region_ids = std::move(ids);
    return options;
}

// The Summary is captured by value, as the returned lambda outlives this call. The error parameter
// is auto&, so the lambda fits the callback types of both clients.
auto onAction(Summary s)
{
    return [s](auto& e, const MoveActionInfo& info) { s(e, sweepText(info)); };
}

// The columns are the same as in the sensor table: name, call, command word, arguments, reply and
// expected text.
const std::vector<CommandCase>& sweepCases()
{
    static const std::vector<CommandCase> cases = {
        {"startSweep", [](KaironTcpClient& c, Summary s) { c.startSweep(onAction(s)); },
         "startsweep", "null", actionReply, actionText},
        {"backHome", [](KaironTcpClient& c, Summary s) { c.backHome(onAction(s)); },
         "backhome", "null", actionReply, actionText},
        {"backHomeWithOptions with only the flag", [](KaironTcpClient& c, Summary s) {
             // Shares the word "backhome" with the plain call above. The difference is in the
             // arguments, null there and an object with the flag here, and the two unset options
             // are left out of that object.
             backHomeWithFlag(c, DockOption::no_dock, onAction(s));
         }, "backhome", R"({"flag":"no_dock"})", actionReply, actionText},
        {"backHomeWithOptions with a retry count", [](KaironTcpClient& c, Summary s) {
             GoHomeOptions options;
             options.flag = DockOption::no_dock;
             options.charging_retry_count = 3;
             c.backHomeWithOptions(options, onAction(s));
         }, "backhome", R"({"charging_retry_count":3,"flag":"no_dock"})", actionReply, actionText},
        {"backHomeWithOptions with both options", [](KaironTcpClient& c, Summary s) {
             // False and 0 are values the caller has set, so they are sent and not taken for
             // missing ones. The constructor leaves the flag at its default, which is written as
             // "dock".
             c.backHomeWithOptions(GoHomeOptions(false, 0), onAction(s));
         }, "backhome", R"({"back_to_landing":false,"charging_retry_count":0,"flag":"dock"})", actionReply,
         actionText},
        {"getRobotTrack", [](KaironTcpClient& c, Summary s) {
             // The second point of the reply has three numbers, [3.5,-4,9]. It is accepted, and
             // only 3.5 and -4 appear in the text.
             c.getRobotTrack(50, [s](auto& e, const Path& p) { s(e, sweepText(p)); });
         }, "getrobottrack", R"({"count":50})", R"({"path_points":[[1,2],[3.5,-4,9]]})",
         "1.000000,2.000000;3.500000,-4.000000;"},
        {"getSweepArea", [](KaironTcpClient& c, Summary s) {
             c.getSweepArea([s](auto& e, float area) { s(e, std::to_string(area)); });
         }, "getsweeparea", "null", "12.5", "12.500000"},
        {"startRegionSweep", [](KaironTcpClient& c, Summary s) {
             c.startRegionSweep(regionSweep({4, 9}), onAction(s));
         }, "startregionsweep", R"({"options":{"region_ids":[4,9]}})", actionReply, actionText},
        {"startRegionSweep with no regions and a spacing", [](KaironTcpClient& c, Summary s) {
             // An empty id list stays in the request as [], while the spacing appears because it
             // has been set. 0.25 is exact as a float, so it is written as it stands.
             SweepMotionOptions options = regionSweep({});
             options.spacing = 0.25f;
             c.startRegionSweep(options, onAction(s));
         }, "startregionsweep", R"({"options":{"region_ids":[],"spacing":0.25}})", actionReply, actionText},
        {"insertRegions", [](KaironTcpClient& c, Summary s) {
             c.insertRegions({sampleRegion()}, [s](auto& e) { s(e, "done"); });
         }, "insertregions", "{\"regions\":[" SAMPLE_REGION_JSON "]}", "true", "done"},
        {"insertRegions with none", [](KaironTcpClient& c, Summary s) {
             c.insertRegions({}, [s](auto& e) { s(e, "done"); });
         }, "insertregions", R"({"regions":[]})", "true", "done"},
        {"removeRegions", [](KaironTcpClient& c, Summary s) {
             // 4000000000 does not fit a signed 32-bit integer, whose maximum is 2147483647. The
             // row fails if the ids pass through such a type on their way into the JSON, since the
             // number would turn negative.
             c.removeRegions({3, 4000000000u}, [s](auto& e) { s(e, "done"); });
         }, "removeregions", R"({"ids":[3,4000000000]})", "{}", "done"},
        {"removeRegions with none", [](KaironTcpClient& c, Summary s) {
             c.removeRegions({}, [s](auto& e) { s(e, "done"); });
         }, "removeregions", R"({"ids":[]})", "{}", "done"},
        {"updateRegions", [](KaironTcpClient& c, Summary s) {
             c.updateRegions({sampleRegion()}, [s](auto& e) { s(e, "done"); });
         }, "updateregions", "{\"regions\":[" SAMPLE_REGION_JSON "]}", "true", "done"},
        {"getRegions", [](KaironTcpClient& c, Summary s) {
             c.getRegions([s](auto& e, const std::vector<Region>& v) { s(e, sweepText(v)); });
         }, "getregions", "null", "[" SAMPLE_REGION_JSON "]", "3:hall@2.000000;"},
        {"getSweepingRegions", [](KaironTcpClient& c, Summary s) {
             c.getSweepingRegions([s](auto& e, const std::vector<Region>& v) { s(e, sweepText(v)); });
         }, "getsweepingregions", "null", "[]", ""},
        {"startFollowPathSweep rounds to centimetres and drops z", [](KaironTcpClient& c, Summary s) {
             // 0.126 is 12.6 hundredths, which rounds to 13 and is sent as 0.13; -0.126 becomes
             // -0.13 in the same way. The point has only two numbers on the wire, so the height of
             // 5 is lost.
             c.startFollowPathSweep(Path({Location{0.126, -0.126, 5.0}}), onAction(s));
         }, "startfollowpathsweep", R"({"path":{"path_points":[[0.13,-0.13]]}})", actionReply, actionText},
        {"startFollowPathSweep of an empty path", [](KaironTcpClient& c, Summary s) {
             // A path without points and the null path in the next row produce the same request,
             // "path_points":null, so the robot cannot tell them apart.
             c.startFollowPathSweep(Path(std::vector<Location>{}), onAction(s));
         }, "startfollowpathsweep", R"({"path":{"path_points":null}})", actionReply, actionText},
        {"startFollowPathSweep of a null path", [](KaironTcpClient& c, Summary s) {
             c.startFollowPathSweep(Path(), onAction(s));
         }, "startfollowpathsweep", R"({"path":{"path_points":null}})", actionReply, actionText},
        // Halves round up: -12.5 cm gives -12 cm.
        {"startFollowPathsSweep", [](KaironTcpClient& c, Summary s) {
             // In a list of paths each one is a bare array of points without the path_points
             // member, and one without points becomes null. 2.004 is 200.4 hundredths and rounds
             // to 2.0. -0.125 has an exact binary value, so it really lies on the half that the
             // comment above describes.
             c.startFollowPathsSweep({{Location{1, 2.004, 0}, Location{-0.125, 3, 0}}, {}}, onAction(s));
         }, "startfollowpathssweep", R"({"paths":[[[1.0,2.0],[-0.12,3.0]],null]})", actionReply, actionText},
        {"startFollowPathsSweep of no paths", [](KaironTcpClient& c, Summary s) {
             c.startFollowPathsSweep({}, onAction(s));
         }, "startfollowpathssweep", R"({"paths":[]})", actionReply, actionText},
        {"getPaintedSweepPath", [](KaironTcpClient& c, Summary s) {
             c.getPaintedSweepPath([s](auto& e, const Path& p) { s(e, sweepText(p)); });
         }, "getpaintedsweeppath", "null", R"({"path_points":[[0.5,1]]})", "0.500000,1.000000;"},
        {"getPaintedSweepPaths", [](KaironTcpClient& c, Summary s) {
             // The reply uses objects with path_points, unlike the bare arrays that
             // startFollowPathsSweep sends. A null in path_points is read as a path of no points,
             // hence the 0 in "2;0;".
             c.getPaintedSweepPaths([s](auto& e, const std::vector<Path>& v) { s(e, sweepText(v)); });
         }, "getpaintedsweeppaths", "null", R"([{"path_points":[[0.5,1],[2,2]]},{"path_points":null}])", "2;0;"},
    };
    return cases;
}

TEST(KaironTcpClientSweepCommands, each_operation_sends_its_word_and_args_and_decodes_its_reply)
{
    expectCommandCases(sweepCases());
}

// The flag is sent as a word, "dock" or "no_dock". A value with no word of its own cannot be
// written, so the call has to end before anything goes to the robot.
TEST(KaironTcpClientSweepCommands, go_home_flag_without_word_is_refused_before_sending)
{
    expectRefusedBeforeSending({
        {"flag 2", [](KaironTcpClient& c, Called f) {
             backHomeWithFlag(c, DockOption(2), [f](auto&&...) { f(); });
         }},
        {"flag -1 with both options", [](KaironTcpClient& c, Called f) {
             // The constructor sets both options to valid values and the flag is replaced
             // afterwards, so the refusal is due to the flag alone and is not averted by the rest
             // of the options.
             GoHomeOptions options(true, 2);
             options.flag = DockOption(-1);
             c.backHomeWithOptions(options, [f](auto&&...) { f(); });
         }},
    });
}

TEST(KaironTcpClientSweepCommands, region_change_answered_with_an_error_word_completes_with_that_error_alone)
{
    pilotdeck::test::FakeRobot robot;
    auto client = connectedClient(robot);
    // The reply has code 0 together with an error word. The expected 12 comes from the word, so
    // codestr decides and the 0 does not make the reply a success.
    robot.on("insertregions", pilotdeck::test::FakeRobot::reply(
                                  pilotdeck::test::parseJson(R"({"code":0,"codestr":"operation_fail"})")));
    // The callback of a region change receives nothing but the error, so its value is all there is
    // to wait for. The promise is captured by reference and has to outlive the callback, which the
    // wait at the end ensures.
    std::promise<int> outcome;
    client->insertRegions({sampleRegion()}, [&](const boost::system::error_code& e) { outcome.set_value(e.value()); });
    EXPECT_EQ(getWithin(outcome.get_future(), "insertregions"), 12);
}

// The REST rows for the same operations, with method, path, body, reply and expected text after
// the call. The methods do not follow from what an operation does: some that change regions or
// start an action use GET, so a new row should be checked against the client.
const std::vector<RouteCase>& sweepRoutes()
{
    static const std::vector<RouteCase> cases = {
        {"startSweep", [](KaironHttpsClient& c, Summary s) { c.startSweep(onAction(s)); },
         "POST", "motionplanner/sweepaction", "", actionReply, actionText},
        {"backHome", [](KaironHttpsClient& c, Summary s) { c.backHome(onAction(s)); },
         "PUT", "motionplanner/gohomeaction", "", actionReply, actionText},
        {"backHomeWithOptions on the same route with the options", [](KaironHttpsClient& c, Summary s) {
             // The path and the PUT method are those of the plain backHome, and only the body
             // marks this as the call with options.
             c.backHomeWithOptions(GoHomeOptions(false, 0), onAction(s));
         }, "PUT", "motionplanner/gohomeaction", R"({"back_to_landing":false,"charging_retry_count":0,"flag":"dock"})",
         actionReply, actionText},
        {"getRobotTrack", [](KaironHttpsClient& c, Summary s) {
             c.getRobotTrack(50, [s](auto& e, const Path& p) { s(e, sweepText(p)); });
         }, "GET", "action/robottrack", R"({"count":50})", R"({"path_points":[[1,2]]})", "1.000000,2.000000;"},
        {"getSweepArea", [](KaironHttpsClient& c, Summary s) {
             c.getSweepArea([s](auto& e, float area) { s(e, std::to_string(area)); });
         }, "GET", "motionplanner/getsweeparea", "", "12.5", "12.500000"},
        {"startRegionSweep starts an action with GET", [](KaironHttpsClient& c, Summary s) {
             // The options travel in the body of a GET request, so the client must not drop the
             // body for that method.
             c.startRegionSweep(regionSweep({4, 9}), onAction(s));
         }, "GET", "motionplanner/startregionsweep", R"({"options":{"region_ids":[4,9]}})", actionReply, actionText},
        {"insertRegions of none still sends the member", acknowledged([](KaironHttpsClient& c, auto done) {
             c.insertRegions({}, done);
         }), "GET", "motionplanner/insertregions", R"({"regions":[]})", "", "done"},
        {"removeRegions", acknowledged([](KaironHttpsClient& c, auto done) { c.removeRegions({3, 4000000000u}, done); }),
         "GET", "motionplanner/removeregions", R"({"ids":[3,4000000000]})", "", "done"},
        {"updateRegions", acknowledged([](KaironHttpsClient& c, auto done) { c.updateRegions({sampleRegion()}, done); }),
         "GET", "motionplanner/updateregions", "{\"regions\":[" SAMPLE_REGION_JSON "]}", "", "done"},
        {"getRegions", [](KaironHttpsClient& c, Summary s) {
             c.getRegions([s](auto& e, const std::vector<Region>& v) { s(e, sweepText(v)); });
         }, "GET", "motionplanner/getregions", "", "[" SAMPLE_REGION_JSON "]", "3:hall@2.000000;"},
        {"getSweepingRegions", [](KaironHttpsClient& c, Summary s) {
             c.getSweepingRegions([s](auto& e, const std::vector<Region>& v) { s(e, sweepText(v)); });
         }, "GET", "motionplanner/getsweepingregions", "", "[]", ""},
        {"startFollowPathSweep of a path without points", [](KaironHttpsClient& c, Summary s) {
             c.startFollowPathSweep(Path(std::vector<Location>{}), onAction(s));
         }, "POST", "motionplanner/startfollowpathsweep", R"({"path":{"path_points":null}})", actionReply, actionText},
        {"startFollowPathsSweep of no paths", [](KaironHttpsClient& c, Summary s) {
             c.startFollowPathsSweep({}, onAction(s));
         }, "POST", "motionplanner/startfollowpathssweep", R"({"paths":[]})", actionReply, actionText},
        {"startFollowPathsSweep writes bare point arrays", [](KaironHttpsClient& c, Summary s) {
             // The nesting is list of paths, list of points, coordinates. One path with one point
             // therefore has three opening brackets, and no path_points member appears.
             c.startFollowPathsSweep({{Location{1, 2, 0}}}, onAction(s));
         }, "POST", "motionplanner/startfollowpathssweep", R"({"paths":[[[1.0,2.0]]]})", actionReply, actionText},
        {"getPaintedSweepPath on the bare word", [](KaironHttpsClient& c, Summary s) {
             // The path is the command word alone, without the "motionplanner/" in front that the
             // region and follow-path routes have. The list version below does the same.
             c.getPaintedSweepPath([s](auto& e, const Path& p) { s(e, sweepText(p)); });
         }, "GET", "getpaintedsweeppath", "", R"({"path_points":[[0.5,1]]})", "0.500000,1.000000;"},
        {"getPaintedSweepPaths on the bare word", [](KaironHttpsClient& c, Summary s) {
             c.getPaintedSweepPaths([s](auto& e, const std::vector<Path>& v) { s(e, sweepText(v)); });
         }, "GET", "getpaintedsweeppaths", "", R"([{"path_points":[[0.5,1],[2,2]]}])", "2;"},
    };
    return cases;
}

TEST(KaironHttpsClientSweepRoutes, each_operation_sends_its_method_path_and_body_and_decodes_its_reply)
{
    expectRouteCases(sweepRoutes());
}

// The REST side of the flag check above: DockOption(2) has no word, so the options cannot be
// turned into a body and no request may be made.
TEST(KaironHttpsClientSweepRoutes, go_home_flag_without_word_is_refused_before_a_request)
{
    expectRefusedBeforeRequest({
        {"flag 2", [](KaironHttpsClient& c, RestCalled f) {
             backHomeWithFlag(c, DockOption(2), [f](auto&&...) { f(); });
         }, "value"},
    });
}

} // namespace
} // namespace vemo::robot_platforms::detail
