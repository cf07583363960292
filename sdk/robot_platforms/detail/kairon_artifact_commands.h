// The artifact command table: rectangle areas and lines by usage, and the
// map-discrepancy monitor areas. Lines used as virtual walls have a command
// family of their own, so a line row holds both words. Constants, any thread.
#pragma once

#include "features/artifact_provider/artifact_usage.h"
#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::artifact_commands {

namespace ap = features::artifact_provider;
using core::Line;

// The wall word serves exactly the usage virtual wall; every other usage, in
// range or not, takes the line word. Args and route are shared.
template <typename Signature>
struct KaironLineCommand {
    const char* wallWord;
    KaironCommand<Signature> line;
    constexpr KaironCommand<Signature> forUsage(ap::ArtifactUsage usage) const
    {
        KaironCommand<Signature> picked = line;
        if (usage == ap::ArtifactUsage::VirtualWall)
            picked.word = wallWord;
        return picked;
    }
};

// The wall words that read or clear everything take no arguments, so no usage
// word is converted for them.
Json::Value usageUnlessWall(const ap::ArtifactUsage& usage);

// REST paths end in the usage's path word ("walls", "tracks", "maintenance_area",
// "forbidden_area", "elevator_area", "dangerous_area", "restricted_area"); any
// other usage throws std::invalid_argument("usage") before anything is sent.
std::string usageWord(const ap::ArtifactUsage& usage);
template <typename... Rest>
std::string usageTail(const ap::ArtifactUsage& usage, const Rest&...)
{
    return usageWord(usage);
}
// The id follows the word with no separator ("walls12"): the robots' route.
std::string usageIdTail(const ap::ArtifactUsage& usage, const uint32_t& id);
// A new area over REST: {"area": {"start", "end", "half_width"}, "metadata"};
// its id and usage stay out.
Json::Value newAreaRestBody(const ap::ArtifactUsage& usage, const ap::RectangleArea& area);
Json::Value newAreasRestBody(const ap::ArtifactUsage& usage, const std::vector<ap::RectangleArea>& areas);

inline constexpr const char* areasPath = "artifact/v1/rectangle-areas/";
inline constexpr const char* linesPath = "artifact/v1/lines/";

inline constexpr KaironCommand<std::vector<ap::RectangleArea>(ap::ArtifactUsage)> getRectangleAreas{
    "getrectangleareas", named("usage"), {"GET", areasPath, &usageTail<>, nullArgs}};
// The area keeps its own usage beside the argument; the robot sorts them out.
inline constexpr KaironCommand<bool(ap::ArtifactUsage, ap::RectangleArea)> addRectangleArea{
    "addrectanglearea", named("usage", "area"), {"POST", areasPath, &usageTail<ap::RectangleArea>, &newAreaRestBody}};
inline constexpr KaironCommand<bool(ap::ArtifactUsage, ap::RectangleArea)> editRectangleArea{
    "editrectanglearea", named("usage", "area"), {"PUT", areasPath, &usageTail<ap::RectangleArea>, bareAt(1)}};
inline constexpr KaironCommand<bool(ap::ArtifactUsage, std::vector<ap::RectangleArea>)> addRectangleAreas{
    "addrectangleareas", named("usage", "areas"),
    {"POST", areasPath, &usageTail<std::vector<ap::RectangleArea>>, &newAreasRestBody}};
// Not offered over REST.
inline constexpr KaironCommand<bool(ap::ArtifactUsage, std::vector<uint32_t>)> removeRectangleAreaByIds{
    "removerectangleareabyids", named("usage", "ids")};
inline constexpr KaironCommand<bool(ap::ArtifactUsage)> clearRectangleAreas{
    "clearrectangleareas", named("usage"), {"DELETE", areasPath, &usageTail<>, nullArgs}};
inline constexpr KaironLineCommand<std::vector<Line>(ap::ArtifactUsage)> getLines{
    "getwalls", {"getlines", &usageUnlessWall, {"GET", linesPath, &usageTail<>, nullArgs}}};
// The wall words that carry a payload still carry "usage".
inline constexpr KaironLineCommand<bool(ap::ArtifactUsage, Line)> addLine{
    "addwall", {"addline", named("usage", "line"), {"POST", linesPath, &usageTail<Line>, bareAt(1)}}};
// Not offered over REST.
inline constexpr KaironLineCommand<bool(ap::ArtifactUsage, std::vector<Line>)> addLines{
    "addwalls", {"addlines", named("usage", "lines")}};
inline constexpr KaironLineCommand<bool(ap::ArtifactUsage, uint32_t)> removeLineById{
    "clearwallbyid", {"removelinebyid", named("usage", "id"), {"DELETE", linesPath, &usageIdTail, nullArgs}}};
// Clearing and moving lines live under the older "artifactprovider/" root.
inline constexpr KaironLineCommand<bool(ap::ArtifactUsage)> clearLines{
    "clearwalls", {"clearlines", &usageUnlessWall, {"DELETE", "artifactprovider/", &usageTail<>, nullArgs}}};
inline constexpr KaironCommand<bool(ap::ArtifactUsage, Line)> moveLine{
    "moveline", named("usage", "line"), {"PUT", "artifactprovider/move", &usageTail<Line>, bareAt(1)}};
inline constexpr KaironCommand<bool(ap::ArtifactUsage, std::vector<Line>)> moveLines{
    "movelines", named("usage", "lines"), {"PUT", "artifactprovider/move", &usageTail<std::vector<Line>>, bareAt(1)}};
inline constexpr KaironCommand<std::vector<RectangleF>()> getMapDiscrepancyMonitorAreas{
    "getmapdiscrepancymonitorareas", {}, {"GET", "artifactprovider/getmapdiscrepancymonitorareas"}};
inline constexpr KaironCommand<bool(RectangleF)> addMapDiscrepancyMonitorArea{
    "addmapdiscrepancymonitorarea", bare, {"POST", "artifactprovider/addmapdiscrepancymonitorarea"}};
inline constexpr KaironCommand<bool(std::vector<RectangleF>)> addMapDiscrepancyMonitorAreas{
    "addmapdiscrepancymonitorareas", bare, {"POST", "artifactprovider/addmapdiscrepancymonitorareas"}};
// The rectangles to remove travel whole.
inline constexpr KaironCommand<bool(std::vector<RectangleF>)> removeMapDiscrepancyMonitorAreas{
    "removemapdiscrepancymonitorareas", bare, {"POST", "artifactprovider/removemapdiscrepancymonitorareas"}};
inline constexpr KaironCommand<bool()> clearMapDiscrepancyMonitorAreas{
    "clearmapdiscrepancymonitorareas", {}, {"POST", "artifactprovider/clearmapdiscrepancymonitorareas"}};

} // namespace vemo::robot_platforms::detail::artifact_commands
