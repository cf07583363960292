/*
 * Carries out the artifact operations of the row client and shapes the JSON and path words that
 * depend on the usage. Each client method picks a command row and passes it to sendRow with the
 * callback and the arguments in the row's order; the answer arrives through that callback.
 * Rectangle and monitor areas have one fixed row per operation, whereas most line operations first
 * ask their row for the variant that fits the usage.
 */
#include "robot_platforms/detail/kairon_artifact_commands.h"

#include "core/eigen_json.h"
#include "core/line.h"
#include "features/artifact_provider/rectangle_area.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_row_client_calls.h"
#include "system/codec/json_codec.h"

#include <stdexcept>

namespace vemo::robot_platforms::detail {

namespace artifact_rows = artifact_commands;
using core::Line;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

// Virtual walls are the unnamed case: for them the result is noArgs(), and another usage, say
// VirtualTrack, gives an object with the single key "usage".
Json::Value artifact_rows::usageUnlessWall(const ArtifactUsage& usage)
{
    return usage == ArtifactUsage::VirtualWall ? noArgs() : argsObject("usage", usage);
}

// The words do not follow one pattern (VirtualWall becomes the plural "walls", ForbiddenArea the
// singular "forbidden_area"), so they are listed rather than derived from the enum names. A usage
// without a word here throws std::invalid_argument, so a new enum value needs its own case before
// it can be used.
std::string artifact_rows::usageWord(const ArtifactUsage& usage)
{
    switch (usage) {
    case ArtifactUsage::VirtualWall: return "walls";
    case ArtifactUsage::VirtualTrack: return "tracks";
    case ArtifactUsage::MaintenanceArea: return "maintenance_area";
    case ArtifactUsage::ForbiddenArea: return "forbidden_area";
    case ArtifactUsage::ElevatorArea: return "elevator_area";
    case ArtifactUsage::DangerousArea: return "dangerous_area";
    case ArtifactUsage::RestrictedArea: return "restricted_area";
    default: throw std::invalid_argument("usage");
    }
}

std::string artifact_rows::usageIdTail(const ArtifactUsage& usage, const uint32_t& id)
{
    return usageWord(usage) + std::to_string(id);
}

namespace {

// Shared by the single and the list body so that both describe an area alike. Only the rectangle
// and the metadata are read. A strip with halfWidth 0.5 becomes {"area": {"start": ..., "end":
// ..., "half_width": 0.5}, "metadata": ...}.
Json::Value newAreaRestJson(const RectangleArea& area)
{
    const core::OrientedRect& rect = area.rect;
    Json::Value shape = argsObject("start", core::Vector2f(rect.startX, rect.startY), "end",
                                   core::Vector2f(rect.endX, rect.endY));
    // Added after argsObject has made the object, as a third key beside "start" and "end".
    shape["half_width"] = core::jsonNumber(rect.halfWidth);
    return argsObject("area", shape, "metadata", area.metadata);
}

} // namespace

// The usage stays out of the body; the parameter is there because a builder takes all arguments of
// its command.
Json::Value artifact_rows::newAreaRestBody(const ArtifactUsage&, const RectangleArea& area) { return newAreaRestJson(area); }

Json::Value artifact_rows::newAreasRestBody(const ArtifactUsage&, const std::vector<RectangleArea>& areas)
{
    // Created as an array from the start, so an empty list travels as [] and not as null.
    Json::Value body(Json::arrayValue);
    for (const RectangleArea& area : areas)
        body.append(newAreaRestJson(area));
    return body;
}

void KaironRowClient::getRectangleAreas(ArtifactUsage usage, KaironCallback<std::vector<RectangleArea>> callback)
{
    // The callback is moved into sendRow and is empty afterwards as far as this method is
    // concerned; the usage follows it as the row's first argument.
    sendRow(artifact_rows::getRectangleAreas, std::move(callback), usage);
}

void KaironRowClient::addRectangleArea(ArtifactUsage usage, const RectangleArea& area, KaironCallback<bool> callback)
{
    sendRow(artifact_rows::addRectangleArea, std::move(callback), usage, area);
}

void KaironRowClient::editRectangleArea(ArtifactUsage usage, const RectangleArea& area, KaironCallback<bool> callback)
{
    sendRow(artifact_rows::editRectangleArea, std::move(callback), usage, area);
}

void KaironRowClient::addRectangleAreas(ArtifactUsage usage, const std::vector<RectangleArea>& areas,
                                        KaironCallback<bool> callback)
{
    sendRow(artifact_rows::addRectangleAreas, std::move(callback), usage, areas);
}

void KaironRowClient::removeRectangleAreaByIds(ArtifactUsage usage, const std::vector<uint32_t>& ids,
                                               KaironCallback<bool> callback)
{
    // Areas are removed by id here, unlike the monitor areas further down, which are named by
    // their rectangles.
    sendRow(artifact_rows::removeRectangleAreaByIds, std::move(callback), usage, ids);
}

void KaironRowClient::clearRectangleAreas(ArtifactUsage usage, KaironCallback<bool> callback)
{
    sendRow(artifact_rows::clearRectangleAreas, std::move(callback), usage);
}

void KaironRowClient::getLines(ArtifactUsage usage, KaironCallback<std::vector<Line>> callback)
{
    // The usage is needed twice: forUsage picks the row variant, and the same value is then sent
    // through that row as its argument. Passing two different values would pair one usage's row
    // with another's data.
    sendRow(artifact_rows::getLines.forUsage(usage), std::move(callback), usage);
}

void KaironRowClient::addLine(ArtifactUsage usage, const Line& line, KaironCallback<bool> callback)
{
    sendRow(artifact_rows::addLine.forUsage(usage), std::move(callback), usage, line);
}

void KaironRowClient::addLines(ArtifactUsage usage, const std::vector<Line>& lines, KaironCallback<bool> callback)
{
    sendRow(artifact_rows::addLines.forUsage(usage), std::move(callback), usage, lines);
}

void KaironRowClient::removeLineById(ArtifactUsage usage, uint32_t id, KaironCallback<bool> callback)
{
    sendRow(artifact_rows::removeLineById.forUsage(usage), std::move(callback), usage, id);
}

void KaironRowClient::clearLines(ArtifactUsage usage, KaironCallback<bool> callback)
{
    sendRow(artifact_rows::clearLines.forUsage(usage), std::move(callback), usage);
}

void KaironRowClient::moveLine(ArtifactUsage usage, const Line& line, KaironCallback<bool> callback)
{
    // Moving lines uses one row for whatever usage is given, so there is no forUsage step; the
    // usage still goes along as an argument.
    sendRow(artifact_rows::moveLine, std::move(callback), usage, line);
}

void KaironRowClient::moveLines(ArtifactUsage usage, const std::vector<Line>& lines, KaironCallback<bool> callback)
{
    sendRow(artifact_rows::moveLines, std::move(callback), usage, lines);
}

void KaironRowClient::getMapDiscrepancyMonitorAreas(KaironCallback<std::vector<RectangleF>> callback)
{
    // The monitor areas have no usage, so this row takes no arguments beyond the callback.
    sendRow(artifact_rows::getMapDiscrepancyMonitorAreas, std::move(callback));
}

void KaironRowClient::addMapDiscrepancyMonitorArea(const RectangleF& area, KaironCallback<bool> callback)
{
    sendRow(artifact_rows::addMapDiscrepancyMonitorArea, std::move(callback), area);
}

void KaironRowClient::addMapDiscrepancyMonitorAreas(const std::vector<RectangleF>& areas, KaironCallback<bool> callback)
{
    sendRow(artifact_rows::addMapDiscrepancyMonitorAreas, std::move(callback), areas);
}

void KaironRowClient::removeMapDiscrepancyMonitorAreas(const std::vector<RectangleF>& areas,
                                                       KaironCallback<bool> callback)
{
    // The rectangles themselves say what to remove, so the caller passes areas and not ids.
    sendRow(artifact_rows::removeMapDiscrepancyMonitorAreas, std::move(callback), areas);
}

void KaironRowClient::clearMapDiscrepancyMonitorAreas(KaironCallback<bool> callback)
{
    sendRow(artifact_rows::clearMapDiscrepancyMonitorAreas, std::move(callback));
}

} // namespace vemo::robot_platforms::detail
