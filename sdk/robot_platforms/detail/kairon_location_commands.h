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
// A dock's name as one percent-encoded path segment, so that no name can
// address another route; control characters are refused.
std::string dockTail(const core::PoseEntry& dock);
std::string dockNameTail(const std::string& name);

// The REST download answers with the binary package; the request is a GET with
// the JSON package as its body.
inline constexpr KaironCommand<lp::Map(lp::MapType, RectangleF, lp::MapKind)> getMapData{
    "getmapdata", &getMapDataArgs, {largeTransfer, "GET", "locationprovider/map"}};
inline constexpr KaironCommand<bool(lp::Map, lp::MapType, lp::MapKind, bool)> setMapData{
    "setmapdata", &setMapDataArgs, {"POST", "locationprovider/map", &setMapDataUpload}};
inline constexpr KaironCommand<bool(Pose, lp::Map, lp::MapType, lp::MapKind, bool)> setMapAndPose{
    "setmapandpose", &setMapAndPoseArgs, {largeTransfer, "POST", "locationprovider/mapandpose"}};
// A GET with a body, never with an "area".
inline constexpr KaironCommand<RectangleF(lp::MapType, lp::MapKind)> getKnownArea{
    "getknownarea", &getKnownAreaArgs, {"GET", "locationprovider/knownarea"}};
inline constexpr KaironCommand<bool(lp::MapKind)> clearMap{"clearmap", bare, {"DELETE", "locationprovider/map"}};
inline constexpr KaironCommand<std::vector<lp::MapKind>()> getMapKinds{"getmapkinds",
                                                                      {}, {"GET", "locationprovider/mapkinds"}};
inline constexpr KaironCommand<Location()> getLocation{"getlocation", {}, {"GET", "locationprovider/location"}};
inline constexpr KaironCommand<Pose()> getPose{"getpose", {}, {"GET", "slam/v1/localization/pose"}};
inline constexpr KaironCommand<bool(Pose)> setPose{"setpose", bare, {"POST", "locationprovider/pose"}};
inline constexpr KaironCommand<bool()> getMapLocalization{"getlocalization",
                                                         {}, {"GET", "locationprovider/maplocalization"}};
// The REST switches of localisation and map update differ in shape: a bare
// value here, {"value"} for loop closure.
inline constexpr KaironCommand<bool(bool)> setMapLocalization{
    "setlocalization", named("value"), {"PUT", "locationprovider/maplocalization", bare}};
inline constexpr KaironCommand<bool(lp::MapKind)> getMapUpdate{"getupdate", named("kind"),
                                                              {"GET", "locationprovider/mapupdate", bare}};
inline constexpr KaironCommand<bool(bool, lp::MapKind)> setMapUpdate{"setupdate", named("value", "kind"),
                                                                    {"PUT", "locationprovider/mapupdate"}};
inline constexpr KaironCommand<bool()> getLoopClosure{"getloopclosure", {}, {"GET", "locationprovider/loopclosure"}};
inline constexpr KaironCommand<bool(bool)> setLoopClosure{"setloopclosure", named("value"),
                                                         {"PUT", "locationprovider/loopclosure"}};
inline constexpr KaironCommand<int()> getLocalizationQuality{"getlocalizationquality",
                                                            {}, {"GET", "locationprovider/localizationquality"}};
inline constexpr KaironCommand<lp::PointPDF()> getAuxLocation{"getauxlocation",
                                                             {}, {"GET", "locationprovider/auxlocation"}};
// Read from "homepose", written to "sethomepose".
inline constexpr KaironCommand<boost::optional<Pose>()> getHomePose{"gethomepose",
                                                                   {}, {"GET", "locationprovider/homepose"}};
inline constexpr KaironCommand<bool(Pose)> setHomePose{"sethomepose", bare, {"PUT", "locationprovider/sethomepose"}};
inline constexpr KaironCommand<std::vector<core::PoseEntry>()> getHomeDocks{"gethomedocks",
                                                                           {}, {"GET", "locationprovider/homedocks"}};
// An empty list is an empty array, which goes without a body.
inline constexpr KaironCommand<bool(std::vector<core::PoseEntry>)> setHomeDocks{
    "sethomedocks", bare, {"PUT", "locationprovider/homedocks"}};
inline constexpr KaironCommand<core::PoseEntry(core::PoseEntry)> addHomeDock{"addhomedock", bare,
                                                                            {"POST", "locationprovider/homedocks"}};
inline constexpr KaironCommand<core::PoseEntry(StringMap)> registerHomeDock{
    "registerhomedock", named("metadata"), {"POST", "locationprovider/homedocks/:register"}};
// The name travels in the path and again in the body.
inline constexpr KaironCommand<bool(core::PoseEntry)> editHomeDock{
    "edithomedock", bare, {"PUT", "locationprovider/homedocks/", &dockTail}};
inline constexpr KaironCommand<bool(std::string)> eraseHomeDock{
    "erasehomedock", bare, {"DELETE", "locationprovider/homedocks/", &dockNameTail, nullArgs}};
inline constexpr KaironCommand<bool()> clearHomeDocks{"clearhomedocks", {}, {"DELETE", "locationprovider/homedocks"}};
// "source" is an integer here and a string when publishing a pose.
inline constexpr KaironCommand<lp::AuxLocalizationStatus(lp::AuxLocalizationSource)> getAuxLocalizationStatus{
    "getauxlocalizationstatus", named("source"), {"GET", "locationprovider/aux_localization_status"}};
inline constexpr KaironCommand<void(std::string, Pose)> publishAuxiliaryPose{
    "publishauxiliarypose", named("source", "pose"), {"POST", "locationprovider/publishauxiliarypose"}};
inline constexpr KaironCommand<boost::optional<core::Imu>()> getImuInRobotCoordinate{
    "getimuinrobotcoordinate", {}, {"GET", "locationprovider/getimuinrobotcoordinate"}};
inline constexpr KaironCommand<bool(lp::RobotFloorStatus)> updateRobotFloorStatus{
    "updaterobotfloorstatus", bare, {"POST", "locationprovider/updaterobotfloorstatus"}};
inline constexpr KaironCommand<boost::optional<lp::RobotFloorStatus>()> getRobotFloorStatus{
    "getrobotfloorstatus", {}, {"GET", "locationprovider/getrobotfloorstatus"}};

} // namespace vemo::robot_platforms::detail::location_commands
