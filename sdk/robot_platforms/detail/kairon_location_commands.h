// The location-provider command table: map transfer, location and pose, the
// localisation switches, home pose and docks, IMU pose and floor status. One
// row per operation; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::location_commands {

namespace lp = features::location_provider;

// Map packages: {"type", "kind", "partially"} and the map or a non-degenerate
// area; the map upload and the map-and-pose array carry the map.
Json::Value getMapDataArgs(const lp::MapType& type, const RectangleF& area, const lp::MapKind& kind);
Json::Value setMapDataArgs(const lp::Map& map, const lp::MapType& type, const lp::MapKind& kind,
                           const bool& partially);
Json::Value setMapAndPoseArgs(const Pose& pose, const lp::Map& map, const lp::MapType& type,
                              const lp::MapKind& kind, const bool& partially);
// No map and a zero area, so the robot gets no "area".
Json::Value getKnownAreaArgs(const lp::MapType& type, const lp::MapKind& kind);
// The REST map upload: the package's binary form; false when it cannot be
// written (a type outside the four, no map data), so nothing is sent.
bool setMapDataUpload(std::vector<uint8_t>& body, const lp::Map& map, const lp::MapType& type,
                      const lp::MapKind& kind, const bool& partially);

// The REST download answers with the binary package; the request is a GET with
// the JSON package as its body.
inline constexpr KaironCommand<lp::Map(lp::MapType, RectangleF, lp::MapKind)> getMapData{
    "getmapdata", &getMapDataArgs, {largeTransfer, "GET", "locationprovider/map"}};
inline constexpr KaironCommand<bool(lp::Map, lp::MapType, lp::MapKind, bool)> setMapData{
    "setmapdata", &setMapDataArgs, {"POST", "locationprovider/map", &setMapDataUpload}};
inline constexpr KaironCommand<bool(Pose, lp::Map, lp::MapType, lp::MapKind, bool)> setMapAndPose{
    "setmapandpose", &setMapAndPoseArgs};
inline constexpr KaironCommand<RectangleF(lp::MapType, lp::MapKind)> getKnownArea{"getknownarea",
                                                                                 &getKnownAreaArgs};
inline constexpr KaironCommand<bool(lp::MapKind)> clearMap{"clearmap", bare};
inline constexpr KaironCommand<std::vector<lp::MapKind>()> getMapKinds{"getmapkinds"};
inline constexpr KaironCommand<Location()> getLocation{"getlocation"};
inline constexpr KaironCommand<Pose()> getPose{"getpose"};
inline constexpr KaironCommand<bool(Pose)> setPose{"setpose", bare};
inline constexpr KaironCommand<bool()> getMapLocalization{"getlocalization"};
inline constexpr KaironCommand<bool(bool)> setMapLocalization{"setlocalization", named("value")};
inline constexpr KaironCommand<bool(lp::MapKind)> getMapUpdate{"getupdate", named("kind")};
inline constexpr KaironCommand<bool(bool, lp::MapKind)> setMapUpdate{"setupdate", named("value", "kind")};
inline constexpr KaironCommand<bool()> getLoopClosure{"getloopclosure"};
inline constexpr KaironCommand<bool(bool)> setLoopClosure{"setloopclosure", named("value")};
inline constexpr KaironCommand<int()> getLocalizationQuality{"getlocalizationquality"};
inline constexpr KaironCommand<lp::PointPDF()> getAuxLocation{"getauxlocation"};
inline constexpr KaironCommand<boost::optional<Pose>()> getHomePose{"gethomepose"};
inline constexpr KaironCommand<bool(Pose)> setHomePose{"sethomepose", bare};
inline constexpr KaironCommand<std::vector<core::PoseEntry>()> getHomeDocks{"gethomedocks"};
inline constexpr KaironCommand<bool(std::vector<core::PoseEntry>)> setHomeDocks{"sethomedocks", bare};
inline constexpr KaironCommand<core::PoseEntry(core::PoseEntry)> addHomeDock{"addhomedock", bare};
inline constexpr KaironCommand<core::PoseEntry(StringMap)> registerHomeDock{"registerhomedock", named("metadata")};
inline constexpr KaironCommand<bool(core::PoseEntry)> editHomeDock{"edithomedock", bare};
inline constexpr KaironCommand<bool(std::string)> eraseHomeDock{"erasehomedock", bare};
inline constexpr KaironCommand<bool()> clearHomeDocks{"clearhomedocks"};
inline constexpr KaironCommand<lp::AuxLocalizationStatus(lp::AuxLocalizationSource)> getAuxLocalizationStatus{
    "getauxlocalizationstatus", named("source")};
inline constexpr KaironCommand<void(std::string, Pose)> publishAuxiliaryPose{"publishauxiliarypose",
                                                                             named("source", "pose")};
inline constexpr KaironCommand<boost::optional<core::Imu>()> getImuInRobotCoordinate{"getimuinrobotcoordinate"};
inline constexpr KaironCommand<bool(lp::RobotFloorStatus)> updateRobotFloorStatus{"updaterobotfloorstatus", bare};
inline constexpr KaironCommand<boost::optional<lp::RobotFloorStatus>()> getRobotFloorStatus{
    "getrobotfloorstatus"};

} // namespace vemo::robot_platforms::detail::location_commands
