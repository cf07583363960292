// Placeholders until this command group is built: each operation refuses with
// std::logic_error before anything is sent.
#include "robot_platforms/detail/kairon_tcp_client.h"

namespace vemo::robot_platforms::detail {

void KaironTcpClient::beginLidarAutoTweak(KaironCallback<core::LidarAutoTweakRequestResult>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getLidarAutoTweakStatus(KaironCallback<core::LidarAutoTweakStatus>)
{ refuseUnwired(__func__); }
void KaironTcpClient::acceptLidarTweakResult(KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::resetLidarTweakResult(KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::cancelLidarTweak(KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getCorridorBoundaries(float, float, KaironCallback<std::vector<core::Line>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::lidarExtrinsicCalibrationStart(KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::lidarExtrinsicCalibrationDone(KaironCallback<features::system_resource::LidarExtrinsicCalibrationData>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getMappingStatus(KaironCallback<service::AuxiliaryMappingStatus>)
{ refuseUnwired(__func__); }
void KaironTcpClient::setMappingStatus(service::AuxiliaryMappingStatus, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::makeObservation(const core::TimedPose&, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::makeKeyFrameObservation(const core::KeyFramePose&, KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::updatePose(const std::vector<PosePair>&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::updateKeyFramePose(const core::KeyFramePoses&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::queryLocalization(KaironCallback<std::vector<core::WeightedPose>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getAuxiliaryLocationInfo(KaironCallback<service::AuxiliaryLocationInfo>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getAuxiliaryEvents(KaironCallback<std::vector<service::AuxiliaryEventInfo>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getDepthCameraFeatures(KaironCallback<std::vector<message::depth_camera::DepthCamImageFeature>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getDepthCameraInfos(KaironCallback<std::map<std::string,
                                          message::depth_camera::DepthCameraInfo>>)
{ refuseUnwired(__func__); }
void KaironTcpClient::setDepthCameraExtrinsics(const DepthCameraExtrinsics&, KaironCallback<bool>)
{ refuseUnwired(__func__); }
void KaironTcpClient::recoverLocalizationByManual(const RectangleF&,
                                                  const features::motion_planner::RecoverLocalizationOptions&,
                                                  KaironCallback<void>)
{ refuseUnwired(__func__); }
void KaironTcpClient::getManualRelocalizationStatus(KaironCallback<core::ActionStatus>)
{ refuseUnwired(__func__); }
void KaironTcpClient::abortManualRelocalization(KaironCallback<void>)
{ refuseUnwired(__func__); }

} // namespace vemo::robot_platforms::detail
