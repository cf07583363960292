/*
 * Checks the location operations of two clients, one speaking command words over TCP and one
 * speaking routes over HTTPS. Each has a table whose rows hold a call, what must go out, a canned
 * reply and a short text of the decoded result; shared helpers run the rows. The callbacks boil
 * their result down to that text and pass it on together with the error. Several operations are
 * encoded differently by the two clients, so a row in one table is no guide to its counterpart. A
 * final test covers dock names that must be refused.
 */
#include "robot_platforms/detail/kairon_location_commands.h"

#include "core/imu.h"
#include "core/pose_entry.h"
#include "features/location_provider/aux_localization_status.h"
#include "features/location_provider/point_pdf.h"
#include "features/location_provider/points_map.h"
#include "features/location_provider/robot_floor_status.h"
#include "sdk/robot_platforms/detail/kairon_command_cases.h"
#include "sdk/robot_platforms/detail/kairon_route_cases.h"

// Its own namespace: the test files beside it have texts of the same name.
namespace vemo::robot_platforms::detail::location_commands_test {
namespace {

namespace lp = features::location_provider;
// The shared overloads stay visible beside this table's own.
using detail::text;

// An empty points map with timestamp 9; on the wire it has the form of pointsMapJson.
lp::Map samplePointsMap() { return lp::PointsMap(9); }

// Summarises a map as type@timestamp, so pointsMapJson decodes to "1@9". A null map gives "empty",
// which keeps the getters from being called on it.
std::string text(const lp::Map& map)
{
    return map.isNull() ? "empty" : std::to_string(static_cast<int>(map.getMapType())) + "@" +
                                        std::to_string(map.getMapTimestamp());
}

// Serves as the reply in both TCP getMapData rows and has the shape in which setMapData sends
// samplePointsMap().
constexpr const char* pointsMapJson = R"({"points":[],"timestamp":9,"type":1})";

// After its name and call, a row holds the command word, the JSON arguments, the robot's reply and
// the expected summary. Operations without arguments expect "null".
const std::vector<CommandCase>& locationCases()
{
    // Built once on the first call; being static, it outlives the reference handed out.
    static const std::vector<CommandCase> cases = {
        {"getMapData without area", [](KaironTcpClient& c, Summary s) {
             // Width and height are both 0, so the area is left out of the arguments even though x
             // and y are 1.
             c.getMapData(lp::MapType(1), RectangleF(1, 1, 0, 0), lp::MapKind(10),
                          [s](auto& e, const lp::Map& m) { s(e, text(m)); });
         }, "getmapdata", R"({"kind":10,"partially":false,"type":1})", pointsMapJson, "1@9"},
        {"getMapData with area", [](KaironTcpClient& c, Summary s) {
             // A height of 2 is enough for the area to be sent, with its zero width. Type 0 is
             // asked for but the reply says 1, and the summary "1@9" shows that the reply decides.
             c.getMapData(lp::MapType(0), RectangleF(-1, 2, 0, 2), lp::MapKind(0),
                          [s](auto& e, const lp::Map& m) { s(e, text(m)); });
         }, "getmapdata", R"({"area":{"height":2.0,"width":0.0,"x":-1.0,"y":2.0},"kind":0,"partially":false,"type":0})",
         pointsMapJson, "1@9"},
        {"setMapData", [](KaironTcpClient& c, Summary s) {
             // The final true travels as "partially", which the reads above send as false.
             c.setMapData(samplePointsMap(), lp::MapType(1), lp::MapKind(20), true,
                          [s](auto& e, bool v) { s(e, text(v)); });
         }, "setmapdata", R"({"kind":20,"map":{"points":[],"timestamp":9,"type":1},"partially":true,"type":1})",
         "true", "true"},
        {"setMapAndPose", [](KaironTcpClient& c, Summary s) {
             // The arguments form an array with the map object first and the pose second, the
             // reverse of the parameter order. The reply is an object with code 1, which has to
             // decode to true.
             c.setMapAndPose(samplePose(), samplePointsMap(), lp::MapType(1), lp::MapKind(10), false,
                             [s](auto& e, bool v) { s(e, text(v)); });
         }, "setmapandpose",
         R"([{"kind":10,"map":{"points":[],"timestamp":9,"type":1},"partially":false,"type":1},)"
         R"({"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0}])",
         R"({"code":1})", "true"},
        {"getKnownArea", [](KaironTcpClient& c, Summary s) {
             // std::to_string prints six decimals, so the width of 3 reads "3.000000".
             c.getKnownArea(lp::MapType(0), lp::MapKind(10), [s](auto& e, const RectangleF& r) {
                 s(e, std::to_string(r.width));
             });
         }, "getknownarea", R"({"kind":10,"partially":false,"type":0})", R"({"x":1,"y":2,"width":3,"height":4})", "3.000000"},
        {"clearMap", [](KaironTcpClient& c, Summary s) {
             // The kind is the whole argument, a bare 10, where getupdate wraps it in an object.
             c.clearMap(lp::MapKind(10), [s](auto& e, bool v) { s(e, text(v)); });
         }, "clearmap", "10", "true", "true"},
        {"getMapKinds", [](KaironTcpClient& c, Summary s) {
             // The reply's 2.9 is no error: it counts as an element, which makes three.
             c.getMapKinds([s](auto& e, const std::vector<lp::MapKind>& v) { s(e, std::to_string(v.size())); });
         }, "getmapkinds", "null", "[0, 10, 2.9]", "3"},
        {"getLocation", [](KaironTcpClient& c, Summary s) {
             // Reads y because its 2 differs from the other coordinates, so a mix-up of members
             // would show.
             c.getLocation([s](auto& e, const Location& l) { s(e, std::to_string(l.y)); });
         }, "getlocation", "null", R"({"x":1,"y":2,"z":0})", "2.000000"},
        {"getPose", [](KaironTcpClient& c, Summary s) { c.getPose([s](auto& e, const Pose& p) { s(e, text(p)); }); },
         "getpose", "null", R"({"x":1,"yaw":0.5})", "1.000000,0.500000"},
        {"setPose", [](KaironTcpClient& c, Summary s) {
             // Only x and yaw of the sample pose are non-zero, yet all six members are sent. The
             // reply is again a code object that means true.
             c.setPose(samplePose(), [s](auto& e, bool v) { s(e, text(v)); });
         }, "setpose", R"({"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0})", R"({"code":1})", "true"},
        {"getMapLocalization", [](KaironTcpClient& c, Summary s) {
             // The command word drops "map" from the method's name. A reply of false must arrive
             // as false, which tells the decoded value apart from mere success.
             c.getMapLocalization([s](auto& e, bool v) { s(e, text(v)); });
         }, "getlocalization", "null", "false", "false"},
        {"setMapLocalization", [](KaironTcpClient& c, Summary s) {
             // Sends false inside a value member; the HTTPS client sends the same setting as a
             // bare value.
             c.setMapLocalization(false, [s](auto& e, bool v) { s(e, text(v)); });
         }, "setlocalization", R"({"value":false})", "true", "true"},
        {"getMapUpdate", [](KaironTcpClient& c, Summary s) {
             // Here the kind sits in an object, while the HTTPS route takes the bare number.
             c.getMapUpdate(lp::MapKind(20), [s](auto& e, bool v) { s(e, text(v)); });
         }, "getupdate", R"({"kind":20})", "true", "true"},
        {"setMapUpdate", [](KaironTcpClient& c, Summary s) {
             // Kind 0 must still be written out and not be dropped as a default.
             c.setMapUpdate(true, lp::MapKind(0), [s](auto& e, bool v) { s(e, text(v)); });
         }, "setupdate", R"({"kind":0,"value":true})", "true", "true"},
        {"getLoopClosure", [](KaironTcpClient& c, Summary s) {
             c.getLoopClosure([s](auto& e, bool v) { s(e, text(v)); });
         }, "getloopclosure", "null", "true", "true"},
        {"setLoopClosure", [](KaironTcpClient& c, Summary s) {
             c.setLoopClosure(true, [s](auto& e, bool v) { s(e, text(v)); });
         }, "setloopclosure", R"({"value":true})", "true", "true"},
        {"getLocalizationQuality", [](KaironTcpClient& c, Summary s) {
             // The reply is a bare number, not an object with a member to pick.
             c.getLocalizationQuality([s](auto& e, int v) { s(e, text(v)); });
         }, "getlocalizationquality", "null", "87", "87"},
        {"getAuxLocation", [](KaironTcpClient& c, Summary s) {
             // The id stands outside the nested location object, so reading it shows that the
             // outer level was decoded.
             c.getAuxLocation([s](auto& e, const lp::PointPDF& p) { s(e, std::to_string(p.id)); });
         }, "getauxlocation", "null", R"({"id":4,"location":{"x":1,"y":2,"z":0}})", "4"},
        {"getHomePose", [](KaironTcpClient& c, Summary s) {
             // The flag outranks the data: with "optional" false the pose is absent although x is
             // given.
             c.getHomePose([s](auto& e, const boost::optional<Pose>& p) { s(e, p ? text(*p) : "none"); });
         }, "gethomepose", "null", R"({"optional":false,"x":3})", "none"},
        {"setHomePose", [](KaironTcpClient& c, Summary s) {
             // Same pose text as setPose, but answered with a plain true instead of a code object.
             c.setHomePose(samplePose(), [s](auto& e, bool v) { s(e, text(v)); });
         }, "sethomepose", R"({"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0})", "true", "true"},
        {"getHomeDocks", [](KaironTcpClient& c, Summary s) {
             c.getHomeDocks([s](auto& e, const std::vector<core::PoseEntry>& v) {
                 // The size is checked before v[0] is read; a wrong count gives "?" and so a
                 // failed comparison instead of an access past the end.
                 s(e, v.size() == 1 ? v[0].name : "?");
             });
         }, "gethomedocks", "null", R"([{"name":"d7"}])", "d7"},
        {"setHomeDocks", [](KaironTcpClient& c, Summary s) {
             // An empty list goes out as an empty array; the HTTPS client sends no body in this
             // case.
             c.setHomeDocks({}, [s](auto& e, bool v) { s(e, text(v)); });
         }, "sethomedocks", "[]", "true", "true"},
        {"addHomeDock", [](KaironTcpClient& c, Summary s) {
             // The dock is sent as "d1" and answered as "d2", so the expected "d2" proves that the
             // result comes from the reply. Empty metadata is written as null, whereas empty tags
             // stay an array.
             c.addHomeDock(sampleDock(), [s](auto& e, const core::PoseEntry& d) { s(e, d.name); });
         }, "addhomedock",
         R"({"flags":0,"metadata":null,"name":"d1","pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},"tags":[]})",
         R"({"name":"d2"})", "d2"},
        {"registerHomeDock", [](KaironTcpClient& c, Summary s) {
             // Without metadata the member is still there, with null as its value.
             c.registerHomeDock({}, [s](auto& e, const core::PoseEntry& d) { s(e, d.name); });
         }, "registerhomedock", R"({"metadata":null})", R"({"name":"d3"})", "d3"},
        {"editHomeDock", [](KaironTcpClient& c, Summary s) {
             core::PoseEntry dock = sampleDock();
             // A filled map turns the metadata member from null into an object.
             dock.metadata = {{"k", "v"}};
             c.editHomeDock(dock, [s](auto& e, bool v) { s(e, text(v)); });
         }, "edithomedock",
         R"({"flags":0,"metadata":{"k":"v"},"name":"d1","pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},"tags":[]})",
         "true", "true"},
        {"eraseHomeDock", [](KaironTcpClient& c, Summary s) {
             // An empty name is sent as an empty JSON string and not turned into null.
             c.eraseHomeDock("", [s](auto& e, bool v) { s(e, text(v)); });
         }, "erasehomedock", R"("")", "true", "true"},
        {"clearHomeDocks", [](KaironTcpClient& c, Summary s) {
             c.clearHomeDocks([s](auto& e, bool v) { s(e, text(v)); });
         }, "clearhomedocks", "null", "true", "true"},
        {"getAuxLocalizationStatus", [](KaironTcpClient& c, Summary s) {
             c.getAuxLocalizationStatus(lp::AuxLocalizationSource(2), [s](auto& e, const lp::AuxLocalizationStatus& st) {
                 // The reply repeats the source, but only the support flag is summarised.
                 s(e, text(st.isSupported));
             });
         }, "getauxlocalizationstatus", R"({"source":2})", R"({"source":2,"isSupported":true})", "true"},
        {"publishAuxiliaryPose", [](KaironTcpClient& c, Summary s) {
             // The callback carries no value besides the error, so the fixed word "done" stands
             // for its having been called.
             c.publishAuxiliaryPose("uwb", samplePose(), [s](auto& e) { s(e, "done"); });
         }, "publishauxiliarypose",
         R"({"pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},"source":"uwb"})", "{}", "done"},
        {"getImuInRobotCoordinate", [](KaironTcpClient& c, Summary s) {
             c.getImuInRobotCoordinate([s](auto& e, const boost::optional<core::Imu>& imu) {
                 // Joins timestamp and z acceleration, giving "5,9.500000", so that one text
                 // covers a top-level member and a nested one.
                 s(e, imu ? std::to_string(imu->timestamp) + "," + std::to_string(imu->acc.z()) : "none");
             });
         }, "getimuinrobotcoordinate", "null", R"({"optional":true,"timestamp":5,"acc":{"x":0,"y":0,"z":9.5}})",
         "5,9.500000"},
        {"updateRobotFloorStatus", [](KaironTcpClient& c, Summary s) {
             // Fields left unset do not appear in the arguments: only building and floor are sent.
             // The HTTPS row sets a third one to show the contrast.
             lp::RobotFloorStatus status;
             status.building = "B";
             status.floor = "3";
             c.updateRobotFloorStatus(status, [s](auto& e, bool v) { s(e, text(v)); });
         }, "updaterobotfloorstatus", R"({"building":"B","floor":"3"})", "true", "true"},
        {"getRobotFloorStatus", [](KaironTcpClient& c, Summary s) {
             // The reply has no "optional" member and still counts as present.
             c.getRobotFloorStatus([s](auto& e, const boost::optional<lp::RobotFloorStatus>& st) {
                 s(e, st ? st->floor : "none");
             });
         }, "getrobotfloorstatus", "null", R"({"building":"B","floor":"7"})", "7"},
    };
    return cases;
}

TEST(KaironTcpClientLocationCommands, each_operation_sends_its_word_and_args_and_decodes_its_reply)
{
    expectCommandCases(locationCases());
}

// A row holds the HTTP method, the path, the body, the robot's reply and the expected summary; an
// empty body text stands where the TCP table has "null". The paths cannot be derived from the
// method names: getPose reads from a slam/v1 path while setPose writes under locationprovider.
const std::vector<RouteCase>& locationRoutes()
{
    static const std::vector<RouteCase> cases = {
        {"getMapData without area", [](KaironHttpsClient& c, Summary s) {
             // The query goes in the body of a GET. The reply is test::bitmapPackage() in place of
             // pointsMapJson, and its map sums up as type 0 with timestamp 0.
             c.getMapData(lp::MapType(0), RectangleF(1, 1, 0, 0), lp::MapKind(10),
                          [s](auto& e, const lp::Map& m) { s(e, text(m)); });
         }, "GET", "locationprovider/map", R"({"kind":10,"partially":false,"type":0})", test::bitmapPackage(), "0@0"},
        {"getMapData with a height only", [](KaironHttpsClient& c, Summary s) {
             // One non-zero side is enough to send the area, as with the TCP client.
             c.getMapData(lp::MapType(0), RectangleF(-1, 2, 0, 2), lp::MapKind(0),
                          [s](auto& e, const lp::Map& m) { s(e, text(m)); });
         }, "GET", "locationprovider/map",
         R"({"area":{"height":2.0,"width":0.0,"x":-1.0,"y":2.0},"kind":0,"partially":false,"type":0})",
         test::bitmapPackage(), "0@0"},
        {"setMapAndPose", flagged([](KaironHttpsClient& c, auto done) {
             // flagged suits operations whose callback receives a bool: the row just passes done
             // on and needs no summary of its own. The body again puts the map before the pose.
             c.setMapAndPose(samplePose(), samplePointsMap(), lp::MapType(1), lp::MapKind(10), true, done);
         }), "POST", "locationprovider/mapandpose",
         R"([{"kind":10,"map":{"points":[],"timestamp":9,"type":1},"partially":true,"type":1},)"
         R"({"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0}])", "true", "true"},
        {"getKnownArea", [](KaironHttpsClient& c, Summary s) {
             c.getKnownArea(lp::MapType(0), lp::MapKind(10), [s](auto& e, const RectangleF& r) {
                 s(e, std::to_string(r.width));
             });
         }, "GET", "locationprovider/knownarea", R"({"kind":10,"partially":false,"type":0})",
         R"({"x":1,"y":2,"width":3,"height":4})", "3.000000"},
        {"clearMap of kind 0 sends the number", flagged([](KaironHttpsClient& c, auto done) {
             // The number 0 must reach the robot as the body "0"; treating it as empty would leave
             // the kind unsaid.
             c.clearMap(lp::MapKind(0), done);
         }), "DELETE", "locationprovider/map", "0", "true", "true"},
        {"getMapKinds", [](KaironHttpsClient& c, Summary s) {
             // No arguments means an empty body here, not the text null.
             c.getMapKinds([s](auto& e, const std::vector<lp::MapKind>& v) { s(e, std::to_string(v.size())); });
         }, "GET", "locationprovider/mapkinds", "", "[0, 10]", "2"},
        {"getLocation", [](KaironHttpsClient& c, Summary s) {
             c.getLocation([s](auto& e, const Location& l) { s(e, std::to_string(l.y)); });
         }, "GET", "locationprovider/location", "", R"({"x":1,"y":2,"z":0})", "2.000000"},
        {"getPose", [](KaironHttpsClient& c, Summary s) { c.getPose([s](auto& e, const Pose& p) { s(e, text(p)); }); },
         "GET", "slam/v1/localization/pose", "", R"({"x":1,"yaw":0.5})", "1.000000,0.500000"},
        {"setPose", flagged([](KaironHttpsClient& c, auto done) { c.setPose(samplePose(), done); }),
         "POST", "locationprovider/pose", poseJson, "1", "true"},
        {"getMapLocalization", flagged([](KaironHttpsClient& c, auto done) { c.getMapLocalization(done); }),
         "GET", "locationprovider/maplocalization", "", "false", "false"},
        {"setMapLocalization sends the bare value", flagged([](KaironHttpsClient& c, auto done) {
             // The body is the bare word false, with no object around it, unlike setLoopClosure
             // further down.
             c.setMapLocalization(false, done);
         }), "PUT", "locationprovider/maplocalization", "false", "true", "true"},
        {"getMapUpdate sends the bare kind", flagged([](KaironHttpsClient& c, auto done) {
             // The bare kind is sent for reading, but setMapUpdate needs an object because it has
             // two values to carry.
             c.getMapUpdate(lp::MapKind(20), done);
         }), "GET", "locationprovider/mapupdate", "20", "true", "true"},
        {"setMapUpdate", flagged([](KaironHttpsClient& c, auto done) { c.setMapUpdate(true, lp::MapKind(10), done); }),
         "PUT", "locationprovider/mapupdate", R"({"kind":10,"value":true})", "true", "true"},
        {"getLoopClosure", flagged([](KaironHttpsClient& c, auto done) { c.getLoopClosure(done); }),
         "GET", "locationprovider/loopclosure", "", "true", "true"},
        {"setLoopClosure sends a value member", flagged([](KaironHttpsClient& c, auto done) {
             // This setter does wrap its value, so the encoding of setMapLocalization must not be
             // copied to it.
             c.setLoopClosure(false, done);
         }), "PUT", "locationprovider/loopclosure", R"({"value":false})", "true", "true"},
        {"getLocalizationQuality", [](KaironHttpsClient& c, Summary s) {
             c.getLocalizationQuality([s](auto& e, int v) { s(e, text(v)); });
         }, "GET", "locationprovider/localizationquality", "", "87", "87"},
        {"getAuxLocation", [](KaironHttpsClient& c, Summary s) {
             c.getAuxLocation([s](auto& e, const lp::PointPDF& p) { s(e, std::to_string(p.id)); });
         }, "GET", "locationprovider/auxlocation", "", R"({"id":4,"location":{"x":1,"y":2,"z":0}})", "4"},
        {"getHomePose", [](KaironHttpsClient& c, Summary s) {
             // The present case, complementing the absent one in the TCP table. The reply names no
             // yaw, which therefore reads as 0 in "3.000000,0.000000".
             c.getHomePose([s](auto& e, const boost::optional<Pose>& p) { s(e, p ? text(*p) : "none"); });
         }, "GET", "locationprovider/homepose", "", R"({"optional":true,"x":3})", "3.000000,0.000000"},
        {"setHomePose writes to another path", flagged([](KaironHttpsClient& c, auto done) {
             // Reading uses locationprovider/homepose; writing goes to sethomepose, so the two
             // cannot share one path constant.
             c.setHomePose(samplePose(), done);
         }), "PUT", "locationprovider/sethomepose", poseJson, "true", "true"},
        {"getHomeDocks", [](KaironHttpsClient& c, Summary s) {
             c.getHomeDocks([s](auto& e, const std::vector<core::PoseEntry>& v) {
                 s(e, v.size() == 1 ? v[0].name : "?");
             });
         }, "GET", "locationprovider/homedocks", "", R"([{"name":"d7"}])", "d7"},
        {"setHomeDocks without docks sends no body", flagged([](KaironHttpsClient& c, auto done) {
             // The body is empty and not "[]", which is what the TCP client sends for the same
             // call.
             c.setHomeDocks({}, done);
         }), "PUT", "locationprovider/homedocks", "", "true", "true"},
        {"setHomeDocks in list order", flagged([](KaironHttpsClient& c, auto done) {
             // Two docks that differ only in name make the order visible: d1 must come before d2
             // in the body.
             core::PoseEntry second = sampleDock();
             second.name = "d2";
             c.setHomeDocks({sampleDock(), second}, done);
         }), "PUT", "locationprovider/homedocks",
         R"([{"flags":0,"metadata":null,"name":"d1","pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},"tags":[]},)"
         R"({"flags":0,"metadata":null,"name":"d2","pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},"tags":[]}])",
         "true", "true"},
        {"addHomeDock", [](KaironHttpsClient& c, Summary s) {
             // POST to the collection's path adds a dock; PUT on the same path is what
             // setHomeDocks uses.
             c.addHomeDock(sampleDock(), [s](auto& e, const core::PoseEntry& d) { s(e, d.name); });
         }, "POST", "locationprovider/homedocks", dockJson, R"({"name":"d2"})", "d2"},
        {"registerHomeDock without metadata", [](KaironHttpsClient& c, Summary s) {
             // The action is a path segment of its own that starts with a colon, and that colon is
             // expected unencoded.
             c.registerHomeDock({}, [s](auto& e, const core::PoseEntry& d) { s(e, d.name); });
         }, "POST", "locationprovider/homedocks/:register", R"({"metadata":null})", R"({"name":"d3"})", "d3"},
        {"editHomeDock names the dock in the path", flagged([](KaironHttpsClient& c, auto done) {
             // The name is changed from the sample's "d1" so that its way into the path can be
             // followed; the body repeats it.
             core::PoseEntry dock = sampleDock();
             dock.name = "dock1";
             c.editHomeDock(dock, done);
         }), "PUT", "locationprovider/homedocks/dock1",
         R"({"flags":0,"metadata":null,"name":"dock1","pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},"tags":[]})",
         "true", "true"},
        {"eraseHomeDock without a name", flagged([](KaironHttpsClient& c, auto done) {
             // The trailing slash must stay: without it the request would be the very DELETE that
             // clearHomeDocks sends for the whole list.
             c.eraseHomeDock("", done);
         }), "DELETE", "locationprovider/homedocks/", "", "true", "true"},
        {"eraseHomeDock encodes the name as one segment", flagged([](KaironHttpsClient& c, auto done) {
             // The slash becomes %2F and the space %20; a raw slash would split the name into two
             // path segments.
             c.eraseHomeDock("a/b 1", done);
         }), "DELETE", "locationprovider/homedocks/a%2Fb%201", "", "true", "true"},
        {"eraseHomeDock cannot climb out of its route", flagged([](KaironHttpsClient& c, auto done) {
             // Slash, question mark, hash and percent sign are all encoded, so the name can
             // neither leave its segment nor begin a query or a fragment. The dots stay as they
             // are because they are just part of a longer segment.
             c.eraseHomeDock("../../map?x#y%", done);
         }), "DELETE", "locationprovider/homedocks/..%2F..%2Fmap%3Fx%23y%25", "", "true", "true"},
        {"eraseHomeDock keeps a dot segment from being folded away", flagged([](KaironHttpsClient& c, auto done) {
             // As a whole segment, ".." would mean the parent path, so here the dots are encoded
             // too and give %2E%2E.
             c.eraseHomeDock("..", done);
         }), "DELETE", "locationprovider/homedocks/%2E%2E", "", "true", "true"},
        {"clearHomeDocks", flagged([](KaironHttpsClient& c, auto done) { c.clearHomeDocks(done); }),
         "DELETE", "locationprovider/homedocks", "", "true", "true"},
        {"getAuxLocalizationStatus", [](KaironHttpsClient& c, Summary s) {
             // The path uses underscores, unlike the run-together words of its neighbours, and the
             // source goes in the body of the GET.
             c.getAuxLocalizationStatus(lp::AuxLocalizationSource(2), [s](auto& e, const lp::AuxLocalizationStatus& st) {
                 s(e, text(st.isSupported));
             });
         }, "GET", "locationprovider/aux_localization_status", R"({"source":2})", R"({"source":2,"isSupported":true})",
         "true"},
        {"publishAuxiliaryPose", [](KaironHttpsClient& c, Summary s) {
             // An empty reply body is enough, since there is no value to decode; the TCP row
             // answers with an empty object.
             c.publishAuxiliaryPose("uwb", samplePose(), [s](auto& e) { s(e, "done"); });
         }, "POST", "locationprovider/publishauxiliarypose",
         R"({"pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.5,"z":0.0},"source":"uwb"})", "", "done"},
        {"getImuInRobotCoordinate", [](KaironHttpsClient& c, Summary s) {
             // The reply leaves out the acceleration, and the reading is still decoded as present.
             c.getImuInRobotCoordinate([s](auto& e, const boost::optional<core::Imu>& imu) {
                 s(e, imu ? std::to_string(imu->timestamp) : "none");
             });
         }, "GET", "locationprovider/getimuinrobotcoordinate", "", R"({"optional":true,"timestamp":5})", "5"},
        {"updateRobotFloorStatus", flagged([](KaironHttpsClient& c, auto done) {
             lp::RobotFloorStatus status;
             status.building = "B";
             status.floor = "3";
             // Once set, the elevator id appears in the body, between building and floor because
             // the members are in key order.
             status.elevatorIdRobotIn = "e1";
             c.updateRobotFloorStatus(status, done);
         }), "POST", "locationprovider/updaterobotfloorstatus", R"({"building":"B","elevatorIdRobotIn":"e1","floor":"3"})",
         "true", "true"},
        {"getRobotFloorStatus", [](KaironHttpsClient& c, Summary s) {
             // As over TCP, a reply without the "optional" flag counts as a present status.
             c.getRobotFloorStatus([s](auto& e, const boost::optional<lp::RobotFloorStatus>& st) {
                 s(e, st ? st->floor : "none");
             });
         }, "GET", "locationprovider/getrobotfloorstatus", "", R"({"building":"B","floor":"7"})", "7"},
    };
    return cases;
}

TEST(KaironHttpsClientLocationRoutes, each_operation_sends_its_method_path_and_body_and_decodes_its_reply)
{
    expectRouteCases(locationRoutes());
}

// Such names are rejected outright, while other awkward characters are percent-encoded and sent. A
// raw line break in a path would end the request line and let the rest of the name pass as further
// request text.
TEST(KaironHttpsClientLocationRoutes, a_dock_name_with_a_control_character_is_refused_before_sending)
{
    expectRefusedBeforeRequest({
        {"eraseHomeDock with a line feed", [](KaironHttpsClient& c, RestCalled called) {
             // The text after the line feed looks like the start of another request, which shows
             // what a raw copy into the path could do. The callback ignores its arguments and
             // merely reports that it ran.
             c.eraseHomeDock("d1\nGET /", [called](auto&, bool) { called(); });
         }, "path"},
        {"editHomeDock with a carriage return", [](KaironHttpsClient& c, RestCalled called) {
             // A lone carriage return is refused as well, and so is a name that arrives inside a
             // dock, since editHomeDock also puts it into the path.
             core::PoseEntry dock = sampleDock();
             dock.name = "d\r1";
             c.editHomeDock(dock, [called](auto&, bool) { called(); });
         }, "path"},
    });
}

} // namespace
} // namespace vemo::robot_platforms::detail::location_commands_test
