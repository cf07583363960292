// The calibration and auxiliary-localisation command table: lidar auto-tweak
// and extrinsic calibration, corridor boundaries, the auxiliary relocalisation
// service, depth cameras and manual relocalisation. One row per operation;
// constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::auxiliary_commands {

namespace dc = message::depth_camera;

inline constexpr KaironCommand<core::LidarAutoTweakRequestResult> beginLidarAutoTweak{"beginlidarautotweak"};
inline constexpr KaironCommand<core::LidarAutoTweakStatus> getLidarAutoTweakStatus{"getlidarautotweakstatus"};
inline constexpr KaironCommand<bool> acceptLidarTweakResult{"acceptlidartweakresult"};
inline constexpr KaironCommand<void> resetLidarTweakResult{"resetlidartweakresult"};
inline constexpr KaironCommand<void> cancelLidarTweak{"cancellidartweak"};
inline constexpr KaironCommand<std::vector<core::Line>> getCorridorBoundaries{"getcorridorboundaries"};
inline constexpr KaironCommand<void> lidarExtrinsicCalibrationStart{"lidarextrinsiccalibrationstart"};
inline constexpr KaironCommand<features::system_resource::LidarExtrinsicCalibrationData>
    lidarExtrinsicCalibrationDone{"lidarextrinsiccalibrationdone"};
inline constexpr KaironCommand<service::AuxiliaryMappingStatus> getMappingStatus{"getmappingstatus"};
inline constexpr KaironCommand<bool> setMappingStatus{"setmappingstatus"};
inline constexpr KaironCommand<void> makeObservation{"makeobservation"};
inline constexpr KaironCommand<void> makeKeyFrameObservation{"makekeyframeobservation"};
inline constexpr KaironCommand<bool> updatePose{"updatepose"};
inline constexpr KaironCommand<bool> updateKeyFramePose{"updatekeyframepose"};
inline constexpr KaironCommand<std::vector<core::WeightedPose>> queryLocalization{"querylocalization"};
inline constexpr KaironCommand<service::AuxiliaryLocationInfo> getAuxiliaryLocationInfo{"getauxiliarylocationinfo"};
inline constexpr KaironCommand<std::vector<service::AuxiliaryEventInfo>> getAuxiliaryEvents{"getauxiliaryevents"};
inline constexpr KaironCommand<std::vector<dc::DepthCamImageFeature>> getDepthCameraFeatures{"getdepthcamerafeatures"};
inline constexpr KaironCommand<std::map<std::string, dc::DepthCameraInfo>> getDepthCameraInfos{"getdepthcamerainfos"};
inline constexpr KaironCommand<bool> setDepthCameraExtrinsics{"setdepthcameraextrinsics"};
inline constexpr KaironCommand<void> recoverLocalizationByManual{"recoverlocalizationbymanual"};
// The robot's own spelling.
inline constexpr KaironCommand<core::ActionStatus> getManualRelocalizationStatus{"getmanualrelocalizaitonstatus"};
inline constexpr KaironCommand<void> abortManualRelocalization{"abortmanualrelocalizaiton"};

} // namespace vemo::robot_platforms::detail::auxiliary_commands
