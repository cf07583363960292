/*
 * Turns the robot client's calibration, auxiliary localisation, depth camera and manual
 * relocalisation calls into sends of constant command rows. Each method hands sendRow its row
 * first, then the caller's callback, then the operation's arguments in the order of the row's
 * signature. Results come back only through the callback, since the methods return nothing. No
 * method here keeps state or checks that a related call came before it, so the order of start,
 * status, accept or cancel is left to the caller. The value headers are included because the
 * client's interface only declares those types.
 */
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
#include "robot_platforms/detail/kairon_row_client_calls.h"
#include "service/auxiliary_event_info.h"
#include "service/auxiliary_location_info.h"
#include "service/auxiliary_mapping_status.h"

namespace vemo::robot_platforms::detail {

namespace auxiliary_rows = auxiliary_commands;
using features::motion_planner::RecoverLocalizationOptions;
using features::system_resource::LidarExtrinsicCalibrationData;
using message::depth_camera::DepthCameraInfo;
using message::depth_camera::DepthCamImageFeature;
using service::AuxiliaryEventInfo;
using service::AuxiliaryLocationInfo;
using service::AuxiliaryMappingStatus;

// The callback's value answers the request to begin; progress is read separately with
// getLidarAutoTweakStatus.
void KaironRowClient::beginLidarAutoTweak(KaironCallback<core::LidarAutoTweakRequestResult> callback)
{
    // The callback is a by-value parameter and is moved on, so it must not be used after this
    // line.
    sendRow(auxiliary_rows::beginLidarAutoTweak, std::move(callback));
}

void KaironRowClient::getLidarAutoTweakStatus(KaironCallback<core::LidarAutoTweakStatus> callback)
{
    sendRow(auxiliary_rows::getLidarAutoTweakStatus, std::move(callback));
}

// On an error the bool is only the default false, so the caller must look at the error code before
// taking false as the robot's answer.
void KaironRowClient::acceptLidarTweakResult(KaironCallback<bool> callback)
{
    sendRow(auxiliary_rows::acceptLidarTweakResult, std::move(callback));
}

void KaironRowClient::resetLidarTweakResult(KaironCallback<void> callback)
{
    sendRow(auxiliary_rows::resetLidarTweakResult, std::move(callback));
}

// Over REST this row has the same path as beginLidarAutoTweak, and only the verb, DELETE against
// POST, tells them apart.
void KaironRowClient::cancelLidarTweak(KaironCallback<void> callback)
{
    sendRow(auxiliary_rows::cancelLidarTweak, std::move(callback));
}

void KaironRowClient::getCorridorBoundaries(float minLength, float maxDistance,
                                            KaironCallback<std::vector<core::Line>> callback)
{
    // Names are paired with arguments by position, and both are floats, so a swap would still
    // compile. With minLength 0.5 and maxDistance 3.0 the row's form gives {"max_distance": 3.0,
    // "min_length": 0.5}.
    sendRow(auxiliary_rows::getCorridorBoundaries, std::move(callback), minLength, maxDistance);
}

// Completion carries an error code and no data; the calibration values come from
// lidarExtrinsicCalibrationDone.
void KaironRowClient::lidarExtrinsicCalibrationStart(KaironCallback<void> callback)
{
    sendRow(auxiliary_rows::lidarExtrinsicCalibrationStart, std::move(callback));
}

void KaironRowClient::lidarExtrinsicCalibrationDone(KaironCallback<LidarExtrinsicCalibrationData> callback)
{
    sendRow(auxiliary_rows::lidarExtrinsicCalibrationDone, std::move(callback));
}

void KaironRowClient::getMappingStatus(KaironCallback<AuxiliaryMappingStatus> callback)
{
    sendRow(auxiliary_rows::getMappingStatus, std::move(callback));
}

void KaironRowClient::setMappingStatus(AuxiliaryMappingStatus status, KaironCallback<bool> callback)
{
    sendRow(auxiliary_rows::setMappingStatus, std::move(callback), status);
}

void KaironRowClient::makeObservation(const core::TimedPose& pose, KaironCallback<void> callback)
{
    sendRow(auxiliary_rows::makeObservation, std::move(callback), pose);
}

void KaironRowClient::makeKeyFrameObservation(const core::KeyFramePose& pose, KaironCallback<void> callback)
{
    sendRow(auxiliary_rows::makeKeyFrameObservation, std::move(callback), pose);
}

void KaironRowClient::updatePose(const std::vector<PosePair>& poses, KaironCallback<bool> callback)
{
    sendRow(auxiliary_rows::updatePose, std::move(callback), poses);
}

void KaironRowClient::updateKeyFramePose(const core::KeyFramePoses& poses, KaironCallback<bool> callback)
{
    sendRow(auxiliary_rows::updateKeyFramePose, std::move(callback), poses);
}

// A failed query also delivers an empty list, so only the error code separates it from a query
// that found no poses.
void KaironRowClient::queryLocalization(KaironCallback<std::vector<core::WeightedPose>> callback)
{
    sendRow(auxiliary_rows::queryLocalization, std::move(callback));
}

void KaironRowClient::getAuxiliaryLocationInfo(KaironCallback<AuxiliaryLocationInfo> callback)
{
    sendRow(auxiliary_rows::getAuxiliaryLocationInfo, std::move(callback));
}

void KaironRowClient::getAuxiliaryEvents(KaironCallback<std::vector<AuxiliaryEventInfo>> callback)
{
    sendRow(auxiliary_rows::getAuxiliaryEvents, std::move(callback));
}

void KaironRowClient::getDepthCameraFeatures(KaironCallback<std::vector<DepthCamImageFeature>> callback)
{
    sendRow(auxiliary_rows::getDepthCameraFeatures, std::move(callback));
}

void KaironRowClient::getDepthCameraInfos(KaironCallback<std::map<std::string, DepthCameraInfo>> callback)
{
    sendRow(auxiliary_rows::getDepthCameraInfos, std::move(callback));
}

void KaironRowClient::setDepthCameraExtrinsics(const DepthCameraExtrinsics& extrinsics, KaironCallback<bool> callback)
{
    sendRow(auxiliary_rows::setDepthCameraExtrinsics, std::move(callback), extrinsics);
}

void KaironRowClient::recoverLocalizationByManual(const RectangleF& area, const RecoverLocalizationOptions& options,
                                                  KaironCallback<void> callback)
{
    // The options are not a boost::optional, so the named form writes their key even when their
    // value is null, giving {"area": ..., "options": null}.
    sendRow(auxiliary_rows::recoverLocalizationByManual, std::move(callback), area, options);
}

// Reads the state of the action begun by recoverLocalizationByManual, whose own callback brings
// only an error code.
void KaironRowClient::getManualRelocalizationStatus(KaironCallback<core::ActionStatus> callback)
{
    sendRow(auxiliary_rows::getManualRelocalizationStatus, std::move(callback));
}

void KaironRowClient::abortManualRelocalization(KaironCallback<void> callback)
{
    sendRow(auxiliary_rows::abortManualRelocalization, std::move(callback));
}

} // namespace vemo::robot_platforms::detail
