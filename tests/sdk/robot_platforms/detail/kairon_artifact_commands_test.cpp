/*
 * Pins down how rectangle areas, lines and map discrepancy monitor areas travel through two
 * clients: as a command word with JSON args over TCP, and as method, path and body over HTTPS.
 * Each table row makes one call whose callback hands the error and the decoded value, flattened by
 * a text overload, to the summary the runner compares. Further tables list usages that must be
 * refused before anything is sent. Many rows hold raw pointers into static text structs, which
 * must therefore be built before the rows and live as long.
 */
#include "robot_platforms/detail/kairon_artifact_commands.h"

#include "core/line.h"
#include "features/artifact_provider/rectangle_area.h"
#include "sdk/robot_platforms/detail/kairon_command_cases.h"
#include "sdk/robot_platforms/detail/kairon_refusal_cases.h"
#include "sdk/robot_platforms/detail/kairon_route_cases.h"

// Its own namespace: the test files beside it have texts of the same name.
namespace vemo::robot_platforms::detail::artifact_commands_test {
namespace {

using core::Line;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using detail::text;

// Several TCP operations branch on this usage: walls have command words of their own, while tracks
// go through the general line words.
constexpr ArtifactUsage wall = ArtifactUsage::VirtualWall;
constexpr ArtifactUsage track = ArtifactUsage::VirtualTrack;

// Start (1, 2), end (3, 4), id 7: no two fields are equal, so swapped fields would show in the
// encoded form.
Line sampleLine() { return Line{1, 2, 3, 4, 7}; }
// The second line adds a fraction, a negative coordinate and a negative id to what the encoding
// has to carry.
std::vector<Line> sampleLines() { return {sampleLine(), Line{0.5f, 0, -1, 0, -2}}; }

// The records packed little-endian, run-length coded and base64'd by hand.
constexpr const char* oneLineBlob = R"("UkxFgX8UAAAAAACAP4EDAEAAAEBAAACAQAeBAwA=")";
// Matches sampleLines() in order. It serves both as expected args and as a scripted reply, so
// encoding and decoding are held to the same bytes.
constexpr const char* twoLinesBlob = R"("UkxFgX8oAAAAAACAP4EDAEAAAEBAAACAQAeBBgA/gQYAgL+BBAD+gQP/")";

// The payload is pasted in unchanged and must already be valid JSON: the blobs bring their own
// quotes, the areas their braces or brackets.
std::string args(const std::string& payloadKey, const std::string& payload, const char* usage)
{
    return "{\"" + payloadKey + "\":" + payload + ",\"usage\":\"" + usage + "\"}";
}

// The shape is the same throughout, from (1, 2) to (3, 2) with half-width 0.5; only id and usage
// vary, so the expected texts can share one rectangle.
RectangleArea area(uint32_t id, ArtifactUsage usage)
{
    return RectangleArea(id, core::OrientedRect(1, 2, 3, 2, 0.5f), usage);
}

// The TCP form of the rectangle built in area(); the two have to change together.
constexpr const char* rectJson = R"({"ex":3.0,"ey":2.0,"halfwidth":0.5,"sx":1.0,"sy":2.0})";

// The extra text lands between "rect" and "usage", so it must start with its own comma, as in
// ",\"type\":4". An area without metadata is expected to send null there.
std::string areaJson(uint32_t id, const char* usage, const char* extra = "")
{
    return "{\"id\":" + std::to_string(id) + ",\"metadata\":null,\"rect\":" + rectJson + extra +
           ",\"usage\":\"" + usage + "\"}";
}

std::string text(const std::vector<Line>& lines)
{
    std::string out;
    for (const Line& l : lines)
        out += std::to_string(l.id) + "@" + std::to_string(l.startX) + ";";
    return out;
}

// Prints the usage as its number, so the expected texts depend on the enum's values: a dangerous
// area with id 3 reads "3:7;".
std::string text(const std::vector<RectangleArea>& areas)
{
    std::string out;
    for (const RectangleArea& a : areas)
        out += std::to_string(a.id) + ":" + std::to_string(static_cast<int>(a.usage)) + ";";
    return out;
}

// Printing the width rather than the far edge shows whether a reply given by corners was
// converted.
std::string text(const std::vector<RectangleF>& rects)
{
    std::string out;
    for (const RectangleF& r : rects)
        out += std::to_string(r.x) + "+" + std::to_string(r.width) + ";";
    return out;
}

// Rows whose "args" are built at run time keep their texts alive here.
struct ArtifactTexts {
    // These texts end up as char pointers in the table, so they are members of a long-lived object
    // instead of temporaries that would leave the pointers dangling.
    std::string oneLine = args("line", oneLineBlob, "virtual_wall");
    std::string oneTrackLine = args("line", oneLineBlob, "virtual_track");
    std::string twoWalls = args("lines", twoLinesBlob, "virtual_wall");
    std::string twoTracks = args("lines", twoLinesBlob, "virtual_track");
    std::string noTracks = args("lines", R"("")", "virtual_track");
    std::string wallsReply = std::string(R"({"lines":)") + twoLinesBlob + "}";
    // No "type" is expected for a forbidden area, unlike the schedule and maintenance areas below.
    std::string forbidden = args("area", areaJson(5, "forbidden_area"), "forbidden_area");
    // A schedule area carries its sub-type as "type"; a maintenance area "type" 0.
    std::string schedule = args("area", areaJson(6, "schedule_area", ",\"type\":4"), "schedule_area");
    // A list with one area. Its "type" is 0 although the area built for that row has no sub-type
    // in its metadata.
    std::string areas = args("areas", "[" + areaJson(8, "maintenance_area", ",\"type\":0") + "]", "maintenance_area");
};

const std::vector<CommandCase>& artifactCases()
{
    // Must come before the table, which stores c_str() pointers into it, and must be static
    // because the returned reference is used after this function ends.
    static const ArtifactTexts t;
    static const std::vector<CommandCase> cases = {
        {"getRectangleAreas", [](KaironTcpClient& c, Summary s) {
             // The second area in the reply has neither rectangle nor usage and still decodes,
             // coming out with usage 3 in "4:3;".
             c.getRectangleAreas(ArtifactUsage::DangerousArea,
                                 [s](auto& e, const std::vector<RectangleArea>& v) { s(e, text(v)); });
         }, "getrectangleareas", R"({"usage":"dangerous_area"})",
         R"([{"id":3,"rect":{"sx":0,"sy":0,"ex":1,"ey":0,"halfwidth":1},"usage":"dangerous_area"},{"id":4,"type":0}])",
         "3:7;4:3;"},
        {"addRectangleArea", [](KaironTcpClient& c, Summary s) {
             // The usage is sent twice, once beside the area and once inside it. They come from
             // separate arguments, and a refusal row below covers the case where only the inner
             // one is bad.
             c.addRectangleArea(ArtifactUsage::ForbiddenArea, area(5, ArtifactUsage::ForbiddenArea),
                                [s](auto& e, bool v) { s(e, text(v)); });
         }, "addrectanglearea", t.forbidden.c_str(), "true", "true"},
        {"editRectangleArea with a schedule sub-type", [](KaironTcpClient& c, Summary s) {
             RectangleArea schedule = area(6, ArtifactUsage::ScheduleArea);
             // The sub-type is text with a trailing newline, yet it must go out as the number 4 in
             // "type".
             schedule.metadata[features::artifact_provider::RECTANGLE_AREA_TYPE_KEY] = "4\n";
             // The scripted reply is an object, not a boolean, and the flag must then read false.
             c.editRectangleArea(ArtifactUsage::ScheduleArea, schedule, [s](auto& e, bool v) { s(e, text(v)); });
         }, "editrectanglearea",
         // The sub-type also stays in the metadata it came from.
         R"({"area":{"id":6,"metadata":{"rectangle_area_type":"4\n"},"rect":{"ex":3.0,"ey":2.0,"halfwidth":0.5,"sx":1.0,"sy":2.0},"type":4,"usage":"schedule_area"},"usage":"schedule_area"})",
         R"({"code":0})", "false"},
        {"addRectangleAreas", [](KaironTcpClient& c, Summary s) {
             c.addRectangleAreas(ArtifactUsage::MaintenanceArea, {area(8, ArtifactUsage::MaintenanceArea)},
                                 [s](auto& e, bool v) { s(e, text(v)); });
         }, "addrectangleareas", t.areas.c_str(), "true", "true"},
        {"addRectangleAreas with none", [](KaironTcpClient& c, Summary s) {
             // An empty list is still sent as an empty "areas" array; the call is not dropped.
             // Removing with no ids behaves the same way below.
             c.addRectangleAreas(ArtifactUsage::CoverageArea, {}, [s](auto& e, bool v) { s(e, text(v)); });
         }, "addrectangleareas", R"({"areas":[],"usage":"coverage_area"})", "true", "true"},
        {"removeRectangleAreaByIds", [](KaironTcpClient& c, Summary s) {
             c.removeRectangleAreaByIds(ArtifactUsage::ElevatorArea, {3, 5}, [s](auto& e, bool v) { s(e, text(v)); });
         }, "removerectangleareabyids", R"({"ids":[3,5],"usage":"elevator_area"})", "true", "true"},
        {"removeRectangleAreaByIds with none", [](KaironTcpClient& c, Summary s) {
             c.removeRectangleAreaByIds(ArtifactUsage::RestrictedArea, {}, [s](auto& e, bool v) { s(e, text(v)); });
         }, "removerectangleareabyids", R"({"ids":[],"usage":"restricted_area"})", "true", "true"},
        {"clearRectangleAreas", [](KaironTcpClient& c, Summary s) {
             c.clearRectangleAreas(ArtifactUsage::UltrasonicDisableArea, [s](auto& e, bool v) { s(e, text(v)); });
         }, "clearrectangleareas", R"({"usage":"ultrasonic_disable_area"})", "true", "true"},
        {"getLines of walls", [](KaironTcpClient& c, Summary s) {
             // The word itself says walls, so the args are null; the tracks row that follows uses
             // a general word and has to name the usage.
             c.getLines(wall, [s](auto& e, const std::vector<Line>& v) { s(e, text(v)); });
         }, "getwalls", "null", t.wallsReply.c_str(),
         "7@1.000000;-2@0.500000;"},
        {"getLines of tracks", [](KaironTcpClient& c, Summary s) {
             c.getLines(track, [s](auto& e, const std::vector<Line>& v) { s(e, text(v)); });
         }, "getlines", R"({"usage":"virtual_track"})", R"({"lines":""})", ""},
        {"addLine as a wall", [](KaironTcpClient& c, Summary s) {
             // Unlike reading and clearing walls, adding one sends the usage as well, although the
             // word already says wall.
             c.addLine(wall, sampleLine(), [s](auto& e, bool v) { s(e, text(v)); });
         }, "addwall", t.oneLine.c_str(), "true", "true"},
        {"addLine as a track", [](KaironTcpClient& c, Summary s) {
             c.addLine(track, sampleLine(), [s](auto& e, bool v) { s(e, text(v)); });
         }, "addline", t.oneTrackLine.c_str(), "true", "true"},
        {"addLines as walls", [](KaironTcpClient& c, Summary s) {
             c.addLines(wall, sampleLines(), [s](auto& e, bool v) { s(e, text(v)); });
         }, "addwalls", t.twoWalls.c_str(), "true", "true"},
        {"addLines with none", [](KaironTcpClient& c, Summary s) {
             c.addLines(track, {}, [s](auto& e, bool v) { s(e, text(v)); });
         }, "addlines", t.noTracks.c_str(), "true", "true"},
        {"removeLineById of a wall", [](KaironTcpClient& c, Summary s) {
             // The word for removing one wall starts with "clear", not "remove", so it cannot be
             // derived from the track word by swapping the noun.
             c.removeLineById(wall, 7, [s](auto& e, bool v) { s(e, text(v)); });
         }, "clearwallbyid", R"({"id":7,"usage":"virtual_wall"})", "true", "true"},
        {"removeLineById of a track", [](KaironTcpClient& c, Summary s) {
             // 4000000000 is above 2147483647, the largest signed 32-bit value, so an id handled
             // as signed would go out negative.
             c.removeLineById(track, 4000000000u, [s](auto& e, bool v) { s(e, text(v)); });
         }, "removelinebyid", R"({"id":4000000000,"usage":"virtual_track"})", "true", "true"},
        {"clearLines of walls", [](KaironTcpClient& c, Summary s) {
             c.clearLines(wall, [s](auto& e, bool v) { s(e, text(v)); });
         }, "clearwalls", "null", "true", "true"},
        {"clearLines of tracks", [](KaironTcpClient& c, Summary s) {
             c.clearLines(track, [s](auto& e, bool v) { s(e, text(v)); });
         }, "clearlines", R"({"usage":"virtual_track"})", "true", "true"},
        {"moveLine of a wall keeps its one word", [](KaironTcpClient& c, Summary s) {
             c.moveLine(wall, sampleLine(), [s](auto& e, bool v) { s(e, text(v)); });
         }, "moveline", t.oneLine.c_str(), "true", "true"},
        {"moveLines of walls keeps its one word", [](KaironTcpClient& c, Summary s) {
             // Moving has no separate word for walls: this row and the tracks row after it both
             // send "movelines" and differ in the usage and nothing else.
             c.moveLines(wall, sampleLines(), [s](auto& e, bool v) { s(e, text(v)); });
         }, "movelines", t.twoWalls.c_str(), "true", "true"},
        {"moveLines of tracks", [](KaironTcpClient& c, Summary s) {
             c.moveLines(track, sampleLines(), [s](auto& e, bool v) { s(e, text(v)); });
         }, "movelines", t.twoTracks.c_str(), "true", "true"},
        {"getMapDiscrepancyMonitorAreas", [](KaironTcpClient& c, Summary s) {
             // Rectangles are accepted in two forms: by origin and size, or by corners. The second
             // runs from x 1 to x 3, so its width is 2 and it prints "1.000000+2.000000;".
             c.getMapDiscrepancyMonitorAreas([s](auto& e, const std::vector<RectangleF>& v) { s(e, text(v)); });
         }, "getmapdiscrepancymonitorareas", "null",
         R"([{"x":1,"y":2,"width":3,"height":4},{"min_x":1,"min_y":1,"max_x":3,"max_y":2}])",
         "1.000000+3.000000;1.000000+2.000000;"},
        {"addMapDiscrepancyMonitorArea", [](KaironTcpClient& c, Summary s) {
             c.addMapDiscrepancyMonitorArea(RectangleF(1, 2, 3, 4), [s](auto& e, bool v) { s(e, text(v)); });
         }, "addmapdiscrepancymonitorarea", R"({"height":4.0,"width":3.0,"x":1.0,"y":2.0})", "true", "true"},
        {"addMapDiscrepancyMonitorAreas", [](KaironTcpClient& c, Summary s) {
             // The list is the whole args value, a bare array without a key around it. Order is
             // kept, and the two rectangles differ so that a swap would show.
             c.addMapDiscrepancyMonitorAreas({RectangleF(1, 2, 3, 4), RectangleF(0, 0, 0.5f, 1)},
                                             [s](auto& e, bool v) { s(e, text(v)); });
         }, "addmapdiscrepancymonitorareas",
         R"([{"height":4.0,"width":3.0,"x":1.0,"y":2.0},{"height":1.0,"width":0.5,"x":0.0,"y":0.0}])", "true", "true"},
        {"removeMapDiscrepancyMonitorAreas with none", [](KaironTcpClient& c, Summary s) {
             c.removeMapDiscrepancyMonitorAreas({}, [s](auto& e, bool v) { s(e, text(v)); });
         }, "removemapdiscrepancymonitorareas", "[]", "true", "true"},
        {"clearMapDiscrepancyMonitorAreas", [](KaironTcpClient& c, Summary s) {
             c.clearMapDiscrepancyMonitorAreas([s](auto& e, bool v) { s(e, text(v)); });
         }, "clearmapdiscrepancymonitorareas", "null", "true", "true"},
    };
    return cases;
}

TEST(KaironTcpClientArtifactCommands, each_operation_sends_its_word_and_args_and_decodes_its_reply)
{
    expectCommandCases(artifactCases());
}

TEST(KaironTcpClientArtifactCommands, usage_without_word_is_refused_before_sending)
{
    // Neither 11 nor -1 has a word, so the pair tests both ends of the range; the casts are needed
    // because the enum is given no name for them here.
    const ArtifactUsage eleven = ArtifactUsage(11);
    const ArtifactUsage negative = ArtifactUsage(-1);
    // The callbacks accept any arguments and just report that they ran, so one shape fits
    // operations with different result types.
    expectRefusedBeforeSending({
        {"getRectangleAreas 11", [=](KaironTcpClient& c, Called f) {
             c.getRectangleAreas(eleven, [f](auto&&...) { f(); });
         }},
        {"addRectangleArea -1", [=](KaironTcpClient& c, Called f) {
             c.addRectangleArea(negative, RectangleArea(), [f](auto&&...) { f(); });
         }},
        {"addRectangleArea whose own usage has no word", [](KaironTcpClient& c, Called f) {
             // The usage argument is fine here; only the usage inside the area has no word, so the
             // body's encoding must refuse too.
             c.addRectangleArea(ArtifactUsage::ForbiddenArea, area(1, ArtifactUsage(11)), [f](auto&&...) { f(); });
         }},
        {"removeRectangleAreaByIds 11", [=](KaironTcpClient& c, Called f) {
             c.removeRectangleAreaByIds(eleven, {1}, [f](auto&&...) { f(); });
         }},
        {"getLines 11 takes the line branch", [=](KaironTcpClient& c, Called f) {
             // Anything but a wall takes the general route, where the usage has to be turned into
             // a word, and that is where 11 fails.
             c.getLines(eleven, [f](auto&&...) { f(); });
         }},
        {"addLines -1", [=](KaironTcpClient& c, Called f) { c.addLines(negative, {}, [f](auto&&...) { f(); }); }},
        {"removeLineById 11", [=](KaironTcpClient& c, Called f) {
             c.removeLineById(eleven, 1, [f](auto&&...) { f(); });
         }},
        {"clearLines -1", [=](KaironTcpClient& c, Called f) { c.clearLines(negative, [f](auto&&...) { f(); }); }},
        {"moveLine 11", [=](KaironTcpClient& c, Called f) {
             c.moveLine(eleven, sampleLine(), [f](auto&&...) { f(); });
         }},
    });
}

// The same line as sampleLine(), but as nested points in plain JSON instead of the packed blob TCP
// uses. The id is part of it.
constexpr const char* lineRest = R"({"endp":{"x":3.0,"y":4.0},"id":7,"startp":{"x":1.0,"y":2.0}})";
// The form for a new area over REST: the keys are "start", "end" and "half_width", not the short
// ones in rectJson, and neither id nor usage appears.
constexpr const char* newAreaRest =
    R"({"area":{"end":{"x":3.0,"y":2.0},"half_width":0.5,"start":{"x":1.0,"y":2.0}},"metadata":null})";

struct RestTexts {
    std::string twoLines = std::string("[") + lineRest +
                           R"(,{"endp":{"x":-1.0,"y":0.0},"id":-2,"startp":{"x":0.5,"y":0.0}}])";
    // The two areas have the same shape, so the metadata of the second is what reveals their
    // order.
    std::string twoNewAreas = std::string("[") + newAreaRest +
                              R"(,{"area":{"end":{"x":3.0,"y":2.0},"half_width":0.5,"start":{"x":1.0,"y":2.0}},)"
                              R"("metadata":{"k":"v"}}])";
    // Editing uses the same form as TCP, with id and usage inside, so a change to that form
    // affects both clients.
    std::string editedArea = areaJson(5, "forbidden_area");
};

const std::vector<RouteCase>& artifactRoutes()
{
    // The same lifetime rule holds as in artifactCases(): some rows point into these strings.
    static const RestTexts t;
    static const std::vector<RouteCase> cases = {
        {"getRectangleAreas", [](KaironHttpsClient& c, Summary s) {
             // The usage travels as the last path segment and not in a body.
             c.getRectangleAreas(ArtifactUsage::ForbiddenArea,
                                 [s](auto& e, const std::vector<RectangleArea>& v) { s(e, text(v)); });
         }, "GET", "artifact/v1/rectangle-areas/forbidden_area", "", R"([{"id":3,"usage":"forbidden_area"}])", "3:4;"},
        {"addRectangleArea sends the shape and metadata, no id or usage", flagged([](KaironHttpsClient& c, auto done) {
             // flagged supplies the done callback for operations that answer with a boolean. The
             // id 5 given here must not show up in the body.
             c.addRectangleArea(ArtifactUsage::DangerousArea, area(5, ArtifactUsage::DangerousArea), done);
         }), "POST", "artifact/v1/rectangle-areas/dangerous_area", newAreaRest, "true", "true"},
        {"editRectangleArea sends the whole area", flagged([](KaironHttpsClient& c, auto done) {
             c.editRectangleArea(ArtifactUsage::ForbiddenArea, area(5, ArtifactUsage::ForbiddenArea), done);
         }), "PUT", "artifact/v1/rectangle-areas/forbidden_area", t.editedArea.c_str(), "true", "true"},
        {"addRectangleAreas in list order", flagged([](KaironHttpsClient& c, auto done) {
             // Ids 8 and 9 are dropped from the body, so the added "k" entry is the one thing that
             // tells the second area from the first.
             RectangleArea second = area(9, ArtifactUsage::ElevatorArea);
             second.metadata["k"] = "v";
             c.addRectangleAreas(ArtifactUsage::ElevatorArea, {area(8, ArtifactUsage::ElevatorArea), second}, done);
         }), "POST", "artifact/v1/rectangle-areas/elevator_area", t.twoNewAreas.c_str(), "true", "true"},
        {"addRectangleAreas of none goes without a body", flagged([](KaironHttpsClient& c, auto done) {
             c.addRectangleAreas(ArtifactUsage::RestrictedArea, {}, done);
         }), "POST", "artifact/v1/rectangle-areas/restricted_area", "", "true", "true"},
        {"clearRectangleAreas", flagged([](KaironHttpsClient& c, auto done) {
             c.clearRectangleAreas(ArtifactUsage::MaintenanceArea, done);
         }), "DELETE", "artifact/v1/rectangle-areas/maintenance_area", "", "true", "true"},
        {"getLines", [](KaironHttpsClient& c, Summary s) {
             // Yields the same text as the TCP walls row, although this reply is plain JSON: both
             // decoders must produce equal lines.
             c.getLines(wall, [s](auto& e, const std::vector<Line>& v) { s(e, text(v)); });
         }, "GET", "artifact/v1/lines/walls", "", t.twoLines, "7@1.000000;-2@0.500000;"},
        {"addLine in the REST form", flagged([](KaironHttpsClient& c, auto done) {
             c.addLine(track, sampleLine(), done);
         }), "POST", "artifact/v1/lines/tracks", lineRest, "true", "true"},
        {"removeLineById puts the id right after the word", flagged([](KaironHttpsClient& c, auto done) {
             // There is no slash between the word and the id, so wall 12 becomes "walls12".
             c.removeLineById(wall, 12, done);
         }), "DELETE", "artifact/v1/lines/walls12", "", "true", "true"},
        {"removeLineById of track 0", flagged([](KaironHttpsClient& c, auto done) {
             // Id 0 is a real id and is still appended; it is not taken to mean that no id was
             // given.
             c.removeLineById(track, 0, done);
         }), "DELETE", "artifact/v1/lines/tracks0", "", "true", "true"},
        {"clearLines", flagged([](KaironHttpsClient& c, auto done) { c.clearLines(wall, done); }),
         "DELETE", "artifactprovider/walls", "", "true", "true"},
        {"moveLine", flagged([](KaironHttpsClient& c, auto done) { c.moveLine(wall, sampleLine(), done); }),
         "PUT", "artifactprovider/movewalls", lineRest, "true", "true"},
        {"moveLines", flagged([](KaironHttpsClient& c, auto done) { c.moveLines(track, sampleLines(), done); }),
         "PUT", "artifactprovider/movetracks", t.twoLines.c_str(), "true", "true"},
        {"moveLines of none goes without a body", flagged([](KaironHttpsClient& c, auto done) {
             // Moving and clearing lines go under "artifactprovider/", whereas reading, adding and
             // removing them use "artifact/v1/lines/". The two prefixes cannot be merged.
             c.moveLines(wall, {}, done);
         }), "PUT", "artifactprovider/movewalls", "", "true", "true"},
        {"getMapDiscrepancyMonitorAreas", [](KaironHttpsClient& c, Summary s) {
             c.getMapDiscrepancyMonitorAreas([s](auto& e, const std::vector<RectangleF>& v) { s(e, text(v)); });
         }, "GET", "artifactprovider/getmapdiscrepancymonitorareas", "", R"([{"x":1,"y":2,"width":3,"height":4}])",
         "1.000000+3.000000;"},
        {"addMapDiscrepancyMonitorArea", flagged([](KaironHttpsClient& c, auto done) {
             c.addMapDiscrepancyMonitorArea(RectangleF(1, 2, 3, 4), done);
         }), "POST", "artifactprovider/addmapdiscrepancymonitorarea", R"({"height":4.0,"width":3.0,"x":1.0,"y":2.0})",
         "true", "true"},
        {"addMapDiscrepancyMonitorAreas", flagged([](KaironHttpsClient& c, auto done) {
             // The list form has its own path and sends an array; the single form above sends the
             // bare object.
             c.addMapDiscrepancyMonitorAreas({RectangleF(1, 2, 3, 4)}, done);
         }), "POST", "artifactprovider/addmapdiscrepancymonitorareas",
         R"([{"height":4.0,"width":3.0,"x":1.0,"y":2.0}])", "true", "true"},
        {"removeMapDiscrepancyMonitorAreas sends the rectangles whole", flagged([](KaironHttpsClient& c, auto done) {
             // Removal is a POST, not a DELETE, because the areas to remove are named by their
             // full rectangles in the body instead of an id in the path.
             c.removeMapDiscrepancyMonitorAreas({RectangleF(0, 0, 0.5f, 1)}, done);
         }), "POST", "artifactprovider/removemapdiscrepancymonitorareas",
         R"([{"height":1.0,"width":0.5,"x":0.0,"y":0.0}])", "true", "true"},
        {"clearMapDiscrepancyMonitorAreas", flagged([](KaironHttpsClient& c, auto done) {
             // Also a POST, with the operation spelled out in the path, while clearing rectangle
             // areas is a DELETE on the usage's path.
             c.clearMapDiscrepancyMonitorAreas(done);
         }), "POST", "artifactprovider/clearmapdiscrepancymonitorareas", "", "true", "true"},
    };
    return cases;
}

TEST(KaironHttpsClientArtifactRoutes, each_operation_sends_its_method_path_and_body_and_decodes_its_reply)
{
    expectRouteCases(artifactRoutes());
}

TEST(KaironHttpsClientArtifactRoutes, a_usage_without_a_path_word_or_an_area_usage_without_a_word_is_refused)
{
    // Schedule areas have a word over TCP, as the edit row there shows, but none for these paths:
    // the two clients accept different sets of usages.
    const ArtifactUsage schedule = ArtifactUsage::ScheduleArea;
    // The last column tells the two refusals apart: "usage" when the path has no word for the
    // argument, "value" when the area in the body cannot be encoded.
    expectRefusedBeforeRequest({
        {"getRectangleAreas of schedule areas", [=](KaironHttpsClient& c, RestCalled f) {
             c.getRectangleAreas(schedule, [f](auto&&...) { f(); });
         }, "usage"},
        {"clearRectangleAreas of coverage areas", [=](KaironHttpsClient& c, RestCalled f) {
             // Another usage that TCP accepts, as its row with an empty list shows, but that has
             // no path here.
             c.clearRectangleAreas(ArtifactUsage::CoverageArea, [f](auto&&...) { f(); });
         }, "usage"},
        {"addLine of points of interest", [=](KaironHttpsClient& c, RestCalled f) {
             c.addLine(ArtifactUsage(8), sampleLine(), [f](auto&&...) { f(); });
         }, "usage"},
        {"removeLineById of ultrasonic-disable areas", [=](KaironHttpsClient& c, RestCalled f) {
             c.removeLineById(ArtifactUsage::UltrasonicDisableArea, 1, [f](auto&&...) { f(); });
         }, "usage"},
        {"moveLines of usage 11", [=](KaironHttpsClient& c, RestCalled f) {
             // The list is empty, so there is nothing to encode; the refusal must come from the
             // usage alone.
             c.moveLines(ArtifactUsage(11), {}, [f](auto&&...) { f(); });
         }, "usage"},
        {"editRectangleArea whose own usage has no word", [](KaironHttpsClient& c, RestCalled f) {
             // Forbidden areas do have a path, so what fails here is the usage stored in the area.
             c.editRectangleArea(ArtifactUsage::ForbiddenArea, area(1, ArtifactUsage(11)), [f](auto&&...) { f(); });
         }, "value"},
        {"editRectangleArea with neither word: the body fails first", [=](KaironHttpsClient& c, RestCalled f) {
             // Both the path and the body are unusable, so the reported "value" fixes the order:
             // the body is encoded before the path is looked up. Swapping those steps would report
             // "usage" instead.
             c.editRectangleArea(schedule, area(1, ArtifactUsage(11)), [f](auto&&...) { f(); });
         }, "value"},
    });
}

} // namespace
} // namespace vemo::robot_platforms::detail::artifact_commands_test
