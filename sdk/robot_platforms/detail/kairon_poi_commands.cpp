// Placeholders until this command group is built: each operation refuses with
// std::logic_error before anything is sent.
#include "robot_platforms/detail/kairon_tcp_client.h"

namespace vemo::robot_platforms::detail {

void KaironTcpClient::getPois(KaironCallback<std::map<std::string, core::PoseEntry>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::setPois(const std::map<std::string, core::PoseEntry>&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addPoiOnCurrentPose(const std::string&, const StringMap&, KaironCallback<core::PoseEntry>)
{ refuseUnwired(__func__); }
void KaironTcpClient::addPoi(const core::PoseEntry&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::editPoi(const core::PoseEntry&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::queryPoi(const std::string&, KaironCallback<std::pair<std::string, core::PoseEntry>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::queryClosestPoi(const Pose&, KaironCallback<std::pair<std::string, core::PoseEntry>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::erasePoi(const std::string&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::clearPois(KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::adjustPois(KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getTagPose(KaironCallback<boost::optional<core::VisualTagPose>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::searchAttainableTarget(const Location&, const Location&, float, KaironCallback<Location>)
{ refuseUnwired(__func__); }

} // namespace vemo::robot_platforms::detail
