// The calibration and auxiliary-localisation command table: lidar auto-tweak
// and extrinsic calibration, corridor boundaries, the auxiliary relocalisation
// service, depth cameras and manual relocalisation. One row per operation;
// constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::auxiliary_commands {

namespace dc = message::depth_camera;
using service::AuxiliaryMappingStatus;

inline constexpr KaironCommand<core::LidarAutoTweakRequestResult()> beginLidarAutoTweak{
    "beginlidarautotweak", {}, {"POST", "lidar/auto_tweak"}};
inline constexpr KaironCommand<core::LidarAutoTweakStatus()> getLidarAutoTweakStatus{
    "getlidarautotweakstatus", {}, {"GET", "lidar/auto_tweak/status"}};
// The colons belong to the paths.
inline constexpr KaironCommand<bool()> acceptLidarTweakResult{"acceptlidartweakresult",
                                                              {}, {"PUT", "lidar/auto_tweak:accept"}};
inline constexpr KaironCommand<void()> resetLidarTweakResult{"resetlidartweakresult",
                                                             {}, {"PUT", "lidar/auto_tweak:reset"}};
inline constexpr KaironCommand<void()> cancelLidarTweak{"cancellidartweak", {}, {"DELETE", "lidar/auto_tweak"}};
// Both limits travel as JSON reals.
inline constexpr KaironCommand<std::vector<core::Line>(float, float)> getCorridorBoundaries{
    "getcorridorboundaries", named("min_length", "max_distance"), {"POST", "systemresource/:search_boundaries"}};
// Not offered over REST.
inline constexpr KaironCommand<void()> lidarExtrinsicCalibrationStart{"lidarextrinsiccalibrationstart"};
inline constexpr KaironCommand<features::system_resource::LidarExtrinsicCalibrationData()>
    lidarExtrinsicCalibrationDone{"lidarextrinsiccalibrationdone"};
// Read with GET and set with PUT on one path.
inline constexpr KaironCommand<AuxiliaryMappingStatus()> getMappingStatus{
    "getmappingstatus", {}, {"GET", "dbowrelocalization/mapping_status"}};
inline constexpr KaironCommand<bool(AuxiliaryMappingStatus)> setMappingStatus{
    "setmappingstatus", named("status"), {"PUT", "dbowrelocalization/mapping_status"}};
inline constexpr KaironCommand<void(core::TimedPose)> makeObservation{"makeobservation", named("pose"),
                                                                      {"POST", "dbowrelocalization/observation"}};
inline constexpr KaironCommand<void(core::KeyFramePose)> makeKeyFrameObservation{
    "makekeyframeobservation", named("pose"), {"POST", "dbowrelocalization/key_frame_observation"}};
inline constexpr KaironCommand<bool(std::vector<PosePair>)> updatePose{"updatepose", named("poses"),
                                                                       {"PUT", "dbowrelocalization/pose_update"}};
// The whole list as one blob object, not an array of key frames.
inline constexpr KaironCommand<bool(core::KeyFramePoses)> updateKeyFramePose{
    "updatekeyframepose", named("poses"), {"PUT", "dbowrelocalization/key_frame_pose_update"}};
inline constexpr KaironCommand<std::vector<core::WeightedPose>()> queryLocalization{
    "querylocalization", {}, {"GET", "dbowrelocalization/query_result"}};
inline constexpr KaironCommand<service::AuxiliaryLocationInfo()> getAuxiliaryLocationInfo{
    "getauxiliarylocationinfo", {}, {"GET", "dbowrelocalization/locationinfo"}};
inline constexpr KaironCommand<std::vector<service::AuxiliaryEventInfo>()> getAuxiliaryEvents{
    "getauxiliaryevents", {}, {"GET", "dbowrelocalization/events"}};
inline constexpr KaironCommand<std::vector<dc::DepthCamImageFeature>()> getDepthCameraFeatures{
    "getdepthcamerafeatures", {}, {"GET", "depthcamera/getdepthcamerafeatures"}};
inline constexpr KaironCommand<std::map<std::string, dc::DepthCameraInfo>()> getDepthCameraInfos{
    "getdepthcamerainfos", {}, {"GET", "depthcamera/getdepthcamerainfos"}};
// The map's own {"payload": ...} object is the whole "args".
inline constexpr KaironCommand<bool(DepthCameraExtrinsics)> setDepthCameraExtrinsics{
    "setdepthcameraextrinsics", bare, {"PUT", "depthcamera/setdepthcameraextrinsics"}};
// Options with nothing set go as null. The REST path word "relocalizaiton" is
// the robots' own spelling, as in the words below.
inline constexpr KaironCommand<void(RectangleF, features::motion_planner::RecoverLocalizationOptions)>
    recoverLocalizationByManual{"recoverlocalizationbymanual", named("area", "options"),
                                {"POST", "relocalizaiton/manual"}};
inline constexpr KaironCommand<core::ActionStatus()> getManualRelocalizationStatus{
    "getmanualrelocalizaitonstatus", {}, {"GET", "relocalizaiton/manual/status"}};
inline constexpr KaironCommand<void()> abortManualRelocalization{"abortmanualrelocalizaiton",
                                                                 {}, {"DELETE", "relocalizaiton/manual"}};

} // namespace vemo::robot_platforms::detail::auxiliary_commands
