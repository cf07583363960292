// The location-provider command table: map transfer, location and pose, the
// localisation switches, home pose and docks, IMU pose and floor status. One
// row per operation; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::location_commands {

namespace lp = features::location_provider;

inline constexpr KaironCommand<lp::Map> getMapData{"getmapdata"};
inline constexpr KaironCommand<bool> setMapData{"setmapdata"};
inline constexpr KaironCommand<bool> setMapAndPose{"setmapandpose"};
inline constexpr KaironCommand<RectangleF> getKnownArea{"getknownarea"};
inline constexpr KaironCommand<bool> clearMap{"clearmap"};
inline constexpr KaironCommand<std::vector<lp::MapKind>> getMapKinds{"getmapkinds"};
inline constexpr KaironCommand<Location> getLocation{"getlocation"};
inline constexpr KaironCommand<Pose> getPose{"getpose"};
inline constexpr KaironCommand<bool> setPose{"setpose"};
inline constexpr KaironCommand<bool> getMapLocalization{"getlocalization"};
inline constexpr KaironCommand<bool> setMapLocalization{"setlocalization"};
inline constexpr KaironCommand<bool> getMapUpdate{"getupdate"};
inline constexpr KaironCommand<bool> setMapUpdate{"setupdate"};
inline constexpr KaironCommand<bool> getLoopClosure{"getloopclosure"};
inline constexpr KaironCommand<bool> setLoopClosure{"setloopclosure"};
inline constexpr KaironCommand<int> getLocalizationQuality{"getlocalizationquality"};
inline constexpr KaironCommand<lp::PointPDF> getAuxLocation{"getauxlocation"};
inline constexpr KaironCommand<boost::optional<Pose>> getHomePose{"gethomepose"};
inline constexpr KaironCommand<bool> setHomePose{"sethomepose"};
inline constexpr KaironCommand<std::vector<core::PoseEntry>> getHomeDocks{"gethomedocks"};
inline constexpr KaironCommand<bool> setHomeDocks{"sethomedocks"};
inline constexpr KaironCommand<core::PoseEntry> addHomeDock{"addhomedock"};
inline constexpr KaironCommand<core::PoseEntry> registerHomeDock{"registerhomedock"};
inline constexpr KaironCommand<bool> editHomeDock{"edithomedock"};
inline constexpr KaironCommand<bool> eraseHomeDock{"erasehomedock"};
inline constexpr KaironCommand<bool> clearHomeDocks{"clearhomedocks"};
inline constexpr KaironCommand<lp::AuxLocalizationStatus> getAuxLocalizationStatus{"getauxlocalizationstatus"};
inline constexpr KaironCommand<void> publishAuxiliaryPose{"publishauxiliarypose"};
inline constexpr KaironCommand<boost::optional<core::Imu>> getImuInRobotCoordinate{"getimuinrobotcoordinate"};
inline constexpr KaironCommand<bool> updateRobotFloorStatus{"updaterobotfloorstatus"};
inline constexpr KaironCommand<boost::optional<lp::RobotFloorStatus>> getRobotFloorStatus{"getrobotfloorstatus"};

} // namespace vemo::robot_platforms::detail::location_commands
