#include "robot_platforms/detail/kairon_artifact_commands.h"

#include "core/line.h"
#include "features/artifact_provider/rectangle_area.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_tcp_client_requests.h"

namespace vemo::robot_platforms::detail {

namespace rows = artifact_commands;
using core::Line;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

namespace {

// The wall words that read or clear everything take no arguments, so no usage
// word is converted for them.
Json::Value usageUnlessWall(ArtifactUsage usage)
{
    return usage == ArtifactUsage::VirtualWall ? noArgs() : argsObject("usage", usage);
}

} // namespace

void KaironTcpClient::getRectangleAreas(ArtifactUsage usage, KaironCallback<std::vector<RectangleArea>> callback)
{
    sendRequest(rows::getRectangleAreas, argsObject("usage", usage), std::move(callback));
}

void KaironTcpClient::addRectangleArea(ArtifactUsage usage, const RectangleArea& area, KaironCallback<bool> callback)
{
    // The area keeps its own usage beside the argument; the robot sorts them out.
    sendRequest(rows::addRectangleArea, argsObject("area", area, "usage", usage), std::move(callback));
}

void KaironTcpClient::editRectangleArea(ArtifactUsage usage, const RectangleArea& area, KaironCallback<bool> callback)
{
    sendRequest(rows::editRectangleArea, argsObject("area", area, "usage", usage), std::move(callback));
}

void KaironTcpClient::addRectangleAreas(ArtifactUsage usage, const std::vector<RectangleArea>& areas,
                                        KaironCallback<bool> callback)
{
    sendRequest(rows::addRectangleAreas, argsObject("areas", areas, "usage", usage), std::move(callback));
}

void KaironTcpClient::removeRectangleAreaByIds(ArtifactUsage usage, const std::vector<uint32_t>& ids,
                                               KaironCallback<bool> callback)
{
    sendRequest(rows::removeRectangleAreaByIds, argsObject("ids", ids, "usage", usage), std::move(callback));
}

void KaironTcpClient::clearRectangleAreas(ArtifactUsage usage, KaironCallback<bool> callback)
{
    sendRequest(rows::clearRectangleAreas, argsObject("usage", usage), std::move(callback));
}

void KaironTcpClient::getLines(ArtifactUsage usage, KaironCallback<std::vector<Line>> callback)
{
    sendRequest(rows::getLines.forUsage(usage), usageUnlessWall(usage), std::move(callback));
}

void KaironTcpClient::addLine(ArtifactUsage usage, const Line& line, KaironCallback<bool> callback)
{
    // The wall words that carry a payload still carry "usage".
    const Json::Value args = argsObject("line", line, "usage", usage);
    sendRequest(rows::addLine.forUsage(usage), args, std::move(callback));
}

void KaironTcpClient::addLines(ArtifactUsage usage, const std::vector<Line>& lines, KaironCallback<bool> callback)
{
    const Json::Value args = argsObject("lines", lines, "usage", usage);
    sendRequest(rows::addLines.forUsage(usage), args, std::move(callback));
}

void KaironTcpClient::removeLineById(ArtifactUsage usage, uint32_t id, KaironCallback<bool> callback)
{
    const Json::Value args = argsObject("id", id, "usage", usage);
    sendRequest(rows::removeLineById.forUsage(usage), args, std::move(callback));
}

void KaironTcpClient::clearLines(ArtifactUsage usage, KaironCallback<bool> callback)
{
    sendRequest(rows::clearLines.forUsage(usage), usageUnlessWall(usage), std::move(callback));
}

void KaironTcpClient::moveLine(ArtifactUsage usage, const Line& line, KaironCallback<bool> callback)
{
    sendRequest(rows::moveLine, argsObject("line", line, "usage", usage), std::move(callback));
}

void KaironTcpClient::moveLines(ArtifactUsage usage, const std::vector<Line>& lines, KaironCallback<bool> callback)
{
    sendRequest(rows::moveLines, argsObject("lines", lines, "usage", usage), std::move(callback));
}

void KaironTcpClient::getMapDiscrepancyMonitorAreas(KaironCallback<std::vector<RectangleF>> callback)
{
    sendRequest(rows::getMapDiscrepancyMonitorAreas, noArgs(), std::move(callback));
}

void KaironTcpClient::addMapDiscrepancyMonitorArea(const RectangleF& area, KaironCallback<bool> callback)
{
    sendRequest(rows::addMapDiscrepancyMonitorArea, toJsonEntry(area), std::move(callback));
}

void KaironTcpClient::addMapDiscrepancyMonitorAreas(const std::vector<RectangleF>& areas,
                                                    KaironCallback<bool> callback)
{
    sendRequest(rows::addMapDiscrepancyMonitorAreas, toJsonVector(areas), std::move(callback));
}

void KaironTcpClient::removeMapDiscrepancyMonitorAreas(const std::vector<RectangleF>& areas,
                                                       KaironCallback<bool> callback)
{
    sendRequest(rows::removeMapDiscrepancyMonitorAreas, toJsonVector(areas), std::move(callback));
}

void KaironTcpClient::clearMapDiscrepancyMonitorAreas(KaironCallback<bool> callback)
{
    sendRequest(rows::clearMapDiscrepancyMonitorAreas, noArgs(), std::move(callback));
}

} // namespace vemo::robot_platforms::detail
