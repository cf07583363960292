// Placeholders until this command group is built: each operation refuses with
// std::logic_error before anything is sent.
#include "robot_platforms/detail/kairon_tcp_client.h"

namespace vemo::robot_platforms::detail {

void KaironTcpClient::startSweep(KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::backHome(KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::backHomeWithOptions(const features::motion_planner::GoHomeOptions&,
                                          KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getRobotTrack(int, KaironCallback<features::motion_planner::Path>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getSweepArea(KaironCallback<float>)
{ refuseUnwired(__func__); }
void KaironTcpClient::startRegionSweep(const features::SweepMotionOptions&, KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::insertRegions(const std::vector<features::Region>&, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::removeRegions(const std::vector<uint32_t>&, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::updateRegions(const std::vector<features::Region>&, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getRegions(KaironCallback<std::vector<features::Region>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getSweepingRegions(KaironCallback<std::vector<features::Region>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::startFollowPathSweep(const features::motion_planner::Path&,
                                           KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::startFollowPathsSweep(const std::vector<PointList>&, KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getPaintedSweepPath(KaironCallback<features::motion_planner::Path>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getPaintedSweepPaths(KaironCallback<std::vector<features::motion_planner::Path>>)
{ refuseUnwired(__func__); }

} // namespace vemo::robot_platforms::detail
