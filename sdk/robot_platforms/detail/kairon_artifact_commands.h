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

inline constexpr KaironCommand<std::vector<ap::RectangleArea>(ap::ArtifactUsage)> getRectangleAreas{
    "getrectangleareas", named("usage")};
// The area keeps its own usage beside the argument; the robot sorts them out.
inline constexpr KaironCommand<bool(ap::ArtifactUsage, ap::RectangleArea)> addRectangleArea{"addrectanglearea",
                                                                                           named("usage", "area")};
inline constexpr KaironCommand<bool(ap::ArtifactUsage, ap::RectangleArea)> editRectangleArea{
    "editrectanglearea", named("usage", "area")};
inline constexpr KaironCommand<bool(ap::ArtifactUsage, std::vector<ap::RectangleArea>)> addRectangleAreas{
    "addrectangleareas", named("usage", "areas")};
inline constexpr KaironCommand<bool(ap::ArtifactUsage, std::vector<uint32_t>)> removeRectangleAreaByIds{
    "removerectangleareabyids", named("usage", "ids")};
inline constexpr KaironCommand<bool(ap::ArtifactUsage)> clearRectangleAreas{"clearrectangleareas", named("usage")};
inline constexpr KaironLineCommand<std::vector<Line>(ap::ArtifactUsage)> getLines{"getwalls",
                                                                                 {"getlines", &usageUnlessWall}};
// The wall words that carry a payload still carry "usage".
inline constexpr KaironLineCommand<bool(ap::ArtifactUsage, Line)> addLine{"addwall",
                                                                         {"addline", named("usage", "line")}};
inline constexpr KaironLineCommand<bool(ap::ArtifactUsage, std::vector<Line>)> addLines{
    "addwalls", {"addlines", named("usage", "lines")}};
inline constexpr KaironLineCommand<bool(ap::ArtifactUsage, uint32_t)> removeLineById{
    "clearwallbyid", {"removelinebyid", named("usage", "id")}};
inline constexpr KaironLineCommand<bool(ap::ArtifactUsage)> clearLines{"clearwalls", {"clearlines", &usageUnlessWall}};
inline constexpr KaironCommand<bool(ap::ArtifactUsage, Line)> moveLine{"moveline", named("usage", "line")};
inline constexpr KaironCommand<bool(ap::ArtifactUsage, std::vector<Line>)> moveLines{"movelines",
                                                                                    named("usage", "lines")};
inline constexpr KaironCommand<std::vector<RectangleF>()> getMapDiscrepancyMonitorAreas{
    "getmapdiscrepancymonitorareas"};
inline constexpr KaironCommand<bool(RectangleF)> addMapDiscrepancyMonitorArea{"addmapdiscrepancymonitorarea", bare};
inline constexpr KaironCommand<bool(std::vector<RectangleF>)> addMapDiscrepancyMonitorAreas{
    "addmapdiscrepancymonitorareas", bare};
inline constexpr KaironCommand<bool(std::vector<RectangleF>)> removeMapDiscrepancyMonitorAreas{
    "removemapdiscrepancymonitorareas", bare};
inline constexpr KaironCommand<bool()> clearMapDiscrepancyMonitorAreas{"clearmapdiscrepancymonitorareas"};

} // namespace vemo::robot_platforms::detail::artifact_commands
