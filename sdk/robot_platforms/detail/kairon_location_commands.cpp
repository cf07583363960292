#include "robot_platforms/detail/kairon_location_commands.h"

#include "core/imu.h"
#include "core/pose_entry.h"
#include "features/location_provider/aux_localization_status.h"
#include "features/location_provider/map_json.h"
#include "features/location_provider/point_pdf.h"
#include "features/location_provider/robot_floor_status.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_tcp_client_requests.h"
#include "robot_platforms/detail/objects/map_package.h"

namespace vemo::robot_platforms::detail {

namespace rows = location_commands;
using features::location_provider::AuxLocalizationSource;
using features::location_provider::AuxLocalizationStatus;
using features::location_provider::Map;
using features::location_provider::MapKind;
using features::location_provider::MapType;
using features::location_provider::PointPDF;
using features::location_provider::RobotFloorStatus;
using objects::MapPackage;

void KaironTcpClient::getMapData(MapType type, const RectangleF& area, MapKind kind, KaironCallback<Map> callback)
{
    // A degenerate area is left out of the request.
    sendRequest(rows::getMapData, toJsonEntry(MapPackage(area, type, kind)), std::move(callback));
}

void KaironTcpClient::setMapData(const Map& map, MapType type, MapKind kind, bool partially,
                                 KaironCallback<bool> callback)
{
    sendRequest(rows::setMapData, toJsonEntry(MapPackage(map, type, kind, partially)), std::move(callback));
}

void KaironTcpClient::setMapAndPose(const Pose& pose, const Map& map, MapType type, MapKind kind, bool partially,
                                    KaironCallback<bool> callback)
{
    sendRequest(rows::setMapAndPose, argsArray(MapPackage(map, type, kind, partially), pose), std::move(callback));
}

void KaironTcpClient::getKnownArea(MapType type, MapKind kind, KaironCallback<RectangleF> callback)
{
    // No map and a zero area, so the robot gets no "area".
    sendRequest(rows::getKnownArea, toJsonEntry(MapPackage(type, kind)), std::move(callback));
}

void KaironTcpClient::clearMap(MapKind kind, KaironCallback<bool> callback)
{
    sendRequest(rows::clearMap, toJsonEntry(kind), std::move(callback));
}

void KaironTcpClient::getMapKinds(KaironCallback<std::vector<MapKind>> callback)
{
    sendRequest(rows::getMapKinds, noArgs(), std::move(callback));
}

void KaironTcpClient::getLocation(KaironCallback<Location> callback)
{
    sendRequest(rows::getLocation, noArgs(), std::move(callback));
}

void KaironTcpClient::getPose(KaironCallback<Pose> callback)
{
    sendRequest(rows::getPose, noArgs(), std::move(callback));
}

void KaironTcpClient::setPose(const Pose& pose, KaironCallback<bool> callback)
{
    sendRequest(rows::setPose, toJsonEntry(pose), std::move(callback));
}

void KaironTcpClient::getMapLocalization(KaironCallback<bool> callback)
{
    sendRequest(rows::getMapLocalization, noArgs(), std::move(callback));
}

void KaironTcpClient::setMapLocalization(bool enable, KaironCallback<bool> callback)
{
    sendRequest(rows::setMapLocalization, argsObject("value", enable), std::move(callback));
}

void KaironTcpClient::getMapUpdate(MapKind kind, KaironCallback<bool> callback)
{
    sendRequest(rows::getMapUpdate, argsObject("kind", kind), std::move(callback));
}

void KaironTcpClient::setMapUpdate(bool enable, MapKind kind, KaironCallback<bool> callback)
{
    sendRequest(rows::setMapUpdate, argsObject("value", enable, "kind", kind), std::move(callback));
}

void KaironTcpClient::getLoopClosure(KaironCallback<bool> callback)
{
    sendRequest(rows::getLoopClosure, noArgs(), std::move(callback));
}

void KaironTcpClient::setLoopClosure(bool enable, KaironCallback<bool> callback)
{
    sendRequest(rows::setLoopClosure, argsObject("value", enable), std::move(callback));
}

void KaironTcpClient::getLocalizationQuality(KaironCallback<int> callback)
{
    sendRequest(rows::getLocalizationQuality, noArgs(), std::move(callback));
}

void KaironTcpClient::getAuxLocation(KaironCallback<PointPDF> callback)
{
    sendRequest(rows::getAuxLocation, noArgs(), std::move(callback));
}

void KaironTcpClient::getHomePose(KaironCallback<boost::optional<Pose>> callback)
{
    sendRequest(rows::getHomePose, noArgs(), std::move(callback));
}

void KaironTcpClient::setHomePose(const Pose& pose, KaironCallback<bool> callback)
{
    sendRequest(rows::setHomePose, toJsonEntry(pose), std::move(callback));
}

void KaironTcpClient::getHomeDocks(KaironCallback<std::vector<core::PoseEntry>> callback)
{
    sendRequest(rows::getHomeDocks, noArgs(), std::move(callback));
}

void KaironTcpClient::setHomeDocks(const std::vector<core::PoseEntry>& docks, KaironCallback<bool> callback)
{
    sendRequest(rows::setHomeDocks, toJsonVector(docks), std::move(callback));
}

void KaironTcpClient::addHomeDock(const core::PoseEntry& dock, KaironCallback<core::PoseEntry> callback)
{
    sendRequest(rows::addHomeDock, toJsonEntry(dock), std::move(callback));
}

void KaironTcpClient::registerHomeDock(const StringMap& metadata, KaironCallback<core::PoseEntry> callback)
{
    sendRequest(rows::registerHomeDock, argsObject("metadata", metadata), std::move(callback));
}

void KaironTcpClient::editHomeDock(const core::PoseEntry& dock, KaironCallback<bool> callback)
{
    sendRequest(rows::editHomeDock, toJsonEntry(dock), std::move(callback));
}

void KaironTcpClient::eraseHomeDock(const std::string& id, KaironCallback<bool> callback)
{
    sendRequest(rows::eraseHomeDock, Json::Value(id), std::move(callback));
}

void KaironTcpClient::clearHomeDocks(KaironCallback<bool> callback)
{
    sendRequest(rows::clearHomeDocks, noArgs(), std::move(callback));
}

void KaironTcpClient::getAuxLocalizationStatus(AuxLocalizationSource source,
                                               KaironCallback<AuxLocalizationStatus> callback)
{
    sendRequest(rows::getAuxLocalizationStatus, argsObject("source", source), std::move(callback));
}

void KaironTcpClient::publishAuxiliaryPose(const std::string& source, const Pose& pose, KaironCallback<void> callback)
{
    sendRequest(rows::publishAuxiliaryPose, argsObject("source", source, "pose", pose), std::move(callback));
}

void KaironTcpClient::getImuInRobotCoordinate(KaironCallback<boost::optional<core::Imu>> callback)
{
    sendRequest(rows::getImuInRobotCoordinate, noArgs(), std::move(callback));
}

void KaironTcpClient::updateRobotFloorStatus(const RobotFloorStatus& status, KaironCallback<bool> callback)
{
    sendRequest(rows::updateRobotFloorStatus, toJsonEntry(status), std::move(callback));
}

void KaironTcpClient::getRobotFloorStatus(KaironCallback<boost::optional<RobotFloorStatus>> callback)
{
    sendRequest(rows::getRobotFloorStatus, noArgs(), std::move(callback));
}

} // namespace vemo::robot_platforms::detail
