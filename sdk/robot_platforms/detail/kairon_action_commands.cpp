// Placeholders until this command group is built: each operation refuses with
// std::logic_error before anything is sent.
#include "robot_platforms/detail/kairon_tcp_client.h"

namespace vemo::robot_platforms::detail {

void KaironTcpClient::getActionStage(ActionId, KaironCallback<std::string>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getRemainingPath(ActionId, KaironCallback<features::motion_planner::Path>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getRemainingMilestones(ActionId, KaironCallback<features::motion_planner::Path>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getActionReason(ActionId, KaironCallback<std::string>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getActionRuntime(ActionId, KaironCallback<int>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getSweepTimeById(ActionId, KaironCallback<int>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getSweepAreaById(ActionId, KaironCallback<float>)
{ refuseUnwired(__func__); }
void KaironTcpClient::sweepSpot(const Location&, KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::moveTo(const PointList&, const features::motion_planner::MoveOptions&,
                             KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::moveBy(const core::Direction&, const features::motion_planner::MoveOptions&,
                             KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::moveByTheta(float, const features::motion_planner::MoveOptions&,
                                  KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::rotateTo(const core::Rotation&, const features::motion_planner::RotateActionOptions&,
                               KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::rotate(const core::Rotation&, const features::motion_planner::RotateActionOptions&,
                             KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getElevatorIdList(KaironCallback<std::vector<std::string>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getElevatorSchedulingPoses(const std::string&, features::motion_planner::ElevatorDoor,
                                                 KaironCallback<std::vector<Pose>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getPoseRelationToElevator(const std::string&,
                                                features::motion_planner::PoseToElevatorCalcFlag,
                                                KaironCallback<features::motion_planner::PositionalRelationToElevator>)
{ refuseUnwired(__func__); }
void KaironTcpClient::enterElevator(const std::string&, const features::motion_planner::EnterElevatorActionOptions&,
                                    KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::leaveElevator(const std::string&, const Location&,
                                    const features::motion_planner::LeaveElevatorActionOptions&,
                                    KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::searchElevatorPath(const std::string&, int, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::checkOccupied(const Pose&, int, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::recoverLocalization(const RectangleF&,
                                          const features::motion_planner::RecoverLocalizationOptions&,
                                          KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::recoverLocalizationByDock(KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::velocityControl(features::motion_planner::VelocityControlFlag,
                                      KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::cancelAction(ActionId, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getActionStatus(ActionId, KaironCallback<core::ActionStatus>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getCurrentAction(KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::searchPath(const Location&, int, KaironCallback<features::motion_planner::Path>)
{ refuseUnwired(__func__); }
void KaironTcpClient::searchPathByRemote(const Location&, const Location&,
                                         const features::motion_planner::RemotePathFinderResource&,
                                         KaironCallback<features::motion_planner::RemotePathFinderResult>)
{ refuseUnwired(__func__); }
void KaironTcpClient::cancelRemotePathFinder(KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::setMovementEnable(bool, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getMovementEnable(KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::pauseAction(ActionId, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::resumeAction(ActionId, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::setVelocity(ActionId, float, float, float, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::enumSupportedMotionStrategies(KaironCallback<std::vector<std::string>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::moveToTag(const core::VisualTagPose&, const boost::optional<Pose>&,
                                KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::backupAfterMoveToTag(const features::motion_planner::BackFromTagOptions&,
                                           KaironCallback<objects::MoveActionInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::doTaskDispatch(const boost::optional<Location>&, const PointList&,
                                     const boost::optional<Location>&, KaironCallback<std::vector<Location>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::setNeighborRobots(const std::vector<message::schedule::NeighborRobotInfo>&,
                                        KaironCallback<void>)
{ refuseUnwired(__func__); }

} // namespace vemo::robot_platforms::detail
