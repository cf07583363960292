#include "robot_platforms/detail/kairon_auxiliary_commands.h"

#include "core/action_status.h"
#include "core/key_frame_pose.h"
#include "core/lidar_auto_tweak.h"
#include "core/line.h"
#include "core/timed_pose.h"
#include "core/weighted_pose.h"
#include "features/motion_planner/action_options.h"
#include "features/system_resource/lidar_extrinsic_calibration_data.h"
#include "message/depth_camera/camera_extrinsics.h"
#include "message/depth_camera/depth_cam_image_feature.h"
#include "message/depth_camera/depth_camera_info.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_tcp_client_requests.h"
#include "service/auxiliary_event_info.h"
#include "service/auxiliary_location_info.h"
#include "service/auxiliary_mapping_status.h"

namespace vemo::robot_platforms::detail {

namespace rows = auxiliary_commands;
using features::motion_planner::RecoverLocalizationOptions;
using features::system_resource::LidarExtrinsicCalibrationData;
using message::depth_camera::DepthCameraInfo;
using message::depth_camera::DepthCamImageFeature;
using service::AuxiliaryEventInfo;
using service::AuxiliaryLocationInfo;
using service::AuxiliaryMappingStatus;

void KaironTcpClient::beginLidarAutoTweak(KaironCallback<core::LidarAutoTweakRequestResult> callback)
{
    sendRequest(rows::beginLidarAutoTweak, noArgs(), std::move(callback));
}

void KaironTcpClient::getLidarAutoTweakStatus(KaironCallback<core::LidarAutoTweakStatus> callback)
{
    sendRequest(rows::getLidarAutoTweakStatus, noArgs(), std::move(callback));
}

void KaironTcpClient::acceptLidarTweakResult(KaironCallback<bool> callback)
{
    sendRequest(rows::acceptLidarTweakResult, noArgs(), std::move(callback));
}

void KaironTcpClient::resetLidarTweakResult(KaironCallback<void> callback)
{
    sendRequest(rows::resetLidarTweakResult, noArgs(), std::move(callback));
}

void KaironTcpClient::cancelLidarTweak(KaironCallback<void> callback)
{
    sendRequest(rows::cancelLidarTweak, noArgs(), std::move(callback));
}

void KaironTcpClient::getCorridorBoundaries(float minLength, float maxDistance,
                                            KaironCallback<std::vector<core::Line>> callback)
{
    // Both limits travel as JSON reals.
    sendRequest(rows::getCorridorBoundaries, argsObject("min_length", minLength, "max_distance", maxDistance),
                std::move(callback));
}

void KaironTcpClient::lidarExtrinsicCalibrationStart(KaironCallback<void> callback)
{
    sendRequest(rows::lidarExtrinsicCalibrationStart, noArgs(), std::move(callback));
}

void KaironTcpClient::lidarExtrinsicCalibrationDone(KaironCallback<LidarExtrinsicCalibrationData> callback)
{
    sendRequest(rows::lidarExtrinsicCalibrationDone, noArgs(), std::move(callback));
}

void KaironTcpClient::getMappingStatus(KaironCallback<AuxiliaryMappingStatus> callback)
{
    sendRequest(rows::getMappingStatus, noArgs(), std::move(callback));
}

void KaironTcpClient::setMappingStatus(AuxiliaryMappingStatus status, KaironCallback<bool> callback)
{
    sendRequest(rows::setMappingStatus, argsObject("status", status), std::move(callback));
}

void KaironTcpClient::makeObservation(const core::TimedPose& pose, KaironCallback<void> callback)
{
    sendRequest(rows::makeObservation, argsObject("pose", pose), std::move(callback));
}

void KaironTcpClient::makeKeyFrameObservation(const core::KeyFramePose& pose, KaironCallback<void> callback)
{
    sendRequest(rows::makeKeyFrameObservation, argsObject("pose", pose), std::move(callback));
}

void KaironTcpClient::updatePose(const std::vector<PosePair>& poses, KaironCallback<bool> callback)
{
    sendRequest(rows::updatePose, argsObject("poses", poses), std::move(callback));
}

void KaironTcpClient::updateKeyFramePose(const core::KeyFramePoses& poses, KaironCallback<bool> callback)
{
    // The whole list as one blob object, not an array of key frames.
    sendRequest(rows::updateKeyFramePose, argsObject("poses", poses), std::move(callback));
}

void KaironTcpClient::queryLocalization(KaironCallback<std::vector<core::WeightedPose>> callback)
{
    sendRequest(rows::queryLocalization, noArgs(), std::move(callback));
}

void KaironTcpClient::getAuxiliaryLocationInfo(KaironCallback<AuxiliaryLocationInfo> callback)
{
    sendRequest(rows::getAuxiliaryLocationInfo, noArgs(), std::move(callback));
}

void KaironTcpClient::getAuxiliaryEvents(KaironCallback<std::vector<AuxiliaryEventInfo>> callback)
{
    sendRequest(rows::getAuxiliaryEvents, noArgs(), std::move(callback));
}

void KaironTcpClient::getDepthCameraFeatures(KaironCallback<std::vector<DepthCamImageFeature>> callback)
{
    sendRequest(rows::getDepthCameraFeatures, noArgs(), std::move(callback));
}

void KaironTcpClient::getDepthCameraInfos(KaironCallback<std::map<std::string, DepthCameraInfo>> callback)
{
    sendRequest(rows::getDepthCameraInfos, noArgs(), std::move(callback));
}

void KaironTcpClient::setDepthCameraExtrinsics(const DepthCameraExtrinsics& extrinsics, KaironCallback<bool> callback)
{
    // The map's own {"payload": ...} object is the whole "args".
    sendRequest(rows::setDepthCameraExtrinsics, toJsonEntry(extrinsics), std::move(callback));
}

void KaironTcpClient::recoverLocalizationByManual(const RectangleF& area, const RecoverLocalizationOptions& options,
                                                  KaironCallback<void> callback)
{
    // Options with nothing set go as null.
    sendRequest(rows::recoverLocalizationByManual, argsObject("area", area, "options", options), std::move(callback));
}

void KaironTcpClient::getManualRelocalizationStatus(KaironCallback<core::ActionStatus> callback)
{
    sendRequest(rows::getManualRelocalizationStatus, noArgs(), std::move(callback));
}

void KaironTcpClient::abortManualRelocalization(KaironCallback<void> callback)
{
    sendRequest(rows::abortManualRelocalization, noArgs(), std::move(callback));
}

} // namespace vemo::robot_platforms::detail
