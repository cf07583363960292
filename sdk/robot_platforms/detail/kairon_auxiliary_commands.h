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

inline constexpr KaironCommand<core::LidarAutoTweakRequestResult()> beginLidarAutoTweak{"beginlidarautotweak"};
inline constexpr KaironCommand<core::LidarAutoTweakStatus()> getLidarAutoTweakStatus{"getlidarautotweakstatus"};
inline constexpr KaironCommand<bool()> acceptLidarTweakResult{"acceptlidartweakresult"};
inline constexpr KaironCommand<void()> resetLidarTweakResult{"resetlidartweakresult"};
inline constexpr KaironCommand<void()> cancelLidarTweak{"cancellidartweak"};
// Both limits travel as JSON reals.
inline constexpr KaironCommand<std::vector<core::Line>(float, float)> getCorridorBoundaries{
    "getcorridorboundaries", named("min_length", "max_distance")};
inline constexpr KaironCommand<void()> lidarExtrinsicCalibrationStart{"lidarextrinsiccalibrationstart"};
inline constexpr KaironCommand<features::system_resource::LidarExtrinsicCalibrationData()>
    lidarExtrinsicCalibrationDone{"lidarextrinsiccalibrationdone"};
inline constexpr KaironCommand<AuxiliaryMappingStatus()> getMappingStatus{"getmappingstatus"};
inline constexpr KaironCommand<bool(AuxiliaryMappingStatus)> setMappingStatus{"setmappingstatus", named("status")};
inline constexpr KaironCommand<void(core::TimedPose)> makeObservation{"makeobservation", named("pose")};
inline constexpr KaironCommand<void(core::KeyFramePose)> makeKeyFrameObservation{"makekeyframeobservation",
                                                                                named("pose")};
inline constexpr KaironCommand<bool(std::vector<PosePair>)> updatePose{"updatepose", named("poses")};
// The whole list as one blob object, not an array of key frames.
inline constexpr KaironCommand<bool(core::KeyFramePoses)> updateKeyFramePose{"updatekeyframepose", named("poses")};
inline constexpr KaironCommand<std::vector<core::WeightedPose>()> queryLocalization{"querylocalization"};
inline constexpr KaironCommand<service::AuxiliaryLocationInfo()> getAuxiliaryLocationInfo{"getauxiliarylocationinfo"};
inline constexpr KaironCommand<std::vector<service::AuxiliaryEventInfo>()> getAuxiliaryEvents{"getauxiliaryevents"};
inline constexpr KaironCommand<std::vector<dc::DepthCamImageFeature>()> getDepthCameraFeatures{
    "getdepthcamerafeatures"};
inline constexpr KaironCommand<std::map<std::string, dc::DepthCameraInfo>()> getDepthCameraInfos{
    "getdepthcamerainfos"};
// The map's own {"payload": ...} object is the whole "args".
inline constexpr KaironCommand<bool(DepthCameraExtrinsics)> setDepthCameraExtrinsics{"setdepthcameraextrinsics",
                                                                                     bare};
// Options with nothing set go as null.
inline constexpr KaironCommand<void(RectangleF, features::motion_planner::RecoverLocalizationOptions)>
    recoverLocalizationByManual{"recoverlocalizationbymanual", named("area", "options")};
// The robot's own spelling.
inline constexpr KaironCommand<core::ActionStatus()> getManualRelocalizationStatus{"getmanualrelocalizaitonstatus"};
inline constexpr KaironCommand<void()> abortManualRelocalization{"abortmanualrelocalizaiton"};

} // namespace vemo::robot_platforms::detail::auxiliary_commands
