// Placeholders until this command group is built: each operation refuses with
// std::logic_error before anything is sent.
#include "robot_platforms/detail/kairon_tcp_client.h"

namespace vemo::robot_platforms::detail {

void KaironTcpClient::getRectangleAreas(features::artifact_provider::ArtifactUsage,
                                        KaironCallback<std::vector<features::artifact_provider::RectangleArea>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addRectangleArea(features::artifact_provider::ArtifactUsage,
                                       const features::artifact_provider::RectangleArea&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::editRectangleArea(features::artifact_provider::ArtifactUsage,
                                        const features::artifact_provider::RectangleArea&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addRectangleAreas(features::artifact_provider::ArtifactUsage,
                                        const std::vector<features::artifact_provider::RectangleArea>&,
                                        KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::removeRectangleAreaByIds(features::artifact_provider::ArtifactUsage,
                                               const std::vector<uint32_t>&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::clearRectangleAreas(features::artifact_provider::ArtifactUsage, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getLines(features::artifact_provider::ArtifactUsage, KaironCallback<std::vector<core::Line>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addLine(features::artifact_provider::ArtifactUsage, const core::Line&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addLines(features::artifact_provider::ArtifactUsage, const std::vector<core::Line>&,
                               KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::removeLineById(features::artifact_provider::ArtifactUsage, uint32_t, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::clearLines(features::artifact_provider::ArtifactUsage, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::moveLine(features::artifact_provider::ArtifactUsage, const core::Line&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::moveLines(features::artifact_provider::ArtifactUsage, const std::vector<core::Line>&,
                                KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getMapDiscrepancyMonitorAreas(KaironCallback<std::vector<RectangleF>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addMapDiscrepancyMonitorArea(const RectangleF&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addMapDiscrepancyMonitorAreas(const std::vector<RectangleF>&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::removeMapDiscrepancyMonitorAreas(const std::vector<RectangleF>&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::clearMapDiscrepancyMonitorAreas(KaironCallback<bool>)
{ refuseUnwired(__func__); }

} // namespace vemo::robot_platforms::detail
