/*
 * Builds the request arguments for location commands and sends those commands for the row client.
 * The free functions at the top are the ones the command table points to: they turn typed
 * arguments into JSON, a binary upload body or a path segment. The client methods below hold no
 * logic of their own. Each hands sendRow one table row, the moved callback and the arguments in
 * the order of that row's signature. Wire names, routes and argument shapes therefore change in
 * the table, while a new argument has to be added in both places.
 */
#include "robot_platforms/detail/kairon_location_commands.h"

#include "core/imu.h"
#include "core/pose_entry.h"
#include "features/location_provider/aux_localization_status.h"
#include "features/location_provider/map_json.h"
#include "features/location_provider/point_pdf.h"
#include "features/location_provider/robot_floor_status.h"
#include "robot_platforms/detail/kairon_command_args.h"
#include "robot_platforms/detail/kairon_row_client_calls.h"
#include "robot_platforms/detail/objects/map_package.h"
#include "system/serialization/buffer_stream_adaptor.h"
#include "system/util/url_path_segment.h"

namespace vemo::robot_platforms::detail {

namespace location_rows = location_commands;
using features::location_provider::AuxLocalizationSource;
using features::location_provider::AuxLocalizationStatus;
using features::location_provider::Map;
using features::location_provider::MapKind;
using features::location_provider::MapType;
using features::location_provider::PointPDF;
using features::location_provider::RobotFloorStatus;
using objects::MapPackage;

Json::Value location_rows::getMapDataArgs(const MapType& type, const RectangleF& area, const MapKind& kind)
{
    // A degenerate area is left out of the request.
    return toJsonEntry(MapPackage(area, type, kind));
}

// The JSON form of the upload. The row pairs it with setMapDataUpload, which builds the REST body
// from the same four arguments, so both must construct the same package.
Json::Value location_rows::setMapDataArgs(const Map& map, const MapType& type, const MapKind& kind, const bool& partially)
{
    return toJsonEntry(MapPackage(map, type, kind, partially));
}

bool location_rows::setMapDataUpload(std::vector<uint8_t>& body, const Map& map, const MapType& type, const MapKind& kind,
                            const bool& partially)
{
    // The adaptor writes into the caller's vector, so the bytes remain in body after the stream is
    // gone.
    system::serialization::BufferStreamAdaptor stream(body);
    return MapPackage(map, type, kind, partially).serialize(stream);
}

Json::Value location_rows::setMapAndPoseArgs(const Pose& pose, const Map& map, const MapType& type, const MapKind& kind,
                                    const bool& partially)
{
    // The pose comes first in the signature, as in the row, but second in the array, after the
    // package.
    return argsArray(MapPackage(map, type, kind, partially), pose);
}

Json::Value location_rows::getKnownAreaArgs(const MapType& type, const MapKind& kind)
{
    return toJsonEntry(MapPackage(type, kind));
}

// Goes through dockNameTail so that editing and erasing a dock encode the same name to the same
// route.
std::string location_rows::dockTail(const core::PoseEntry& dock) { return dockNameTail(dock.name); }

// A dock named "a/b" becomes a%2Fb, so the row's prefix gives locationprovider/homedocks/a%2Fb,
// still a single segment after homedocks.
std::string location_rows::dockNameTail(const std::string& name) { return system::util::encodePathSegment(name); }

void KaironRowClient::getMapData(MapType type, const RectangleF& area, MapKind kind, KaironCallback<Map> callback)
{
    sendRow(location_rows::getMapData, std::move(callback), type, area, kind);
}

void KaironRowClient::setMapData(const Map& map, MapType type, MapKind kind, bool partially,
                                 KaironCallback<bool> callback)
{
    sendRow(location_rows::setMapData, std::move(callback), map, type, kind, partially);
}

// The row names no upload function, unlike that of setMapData, so the map travels in the JSON
// array of setMapAndPoseArgs.
void KaironRowClient::setMapAndPose(const Pose& pose, const Map& map, MapType type, MapKind kind, bool partially,
                                    KaironCallback<bool> callback)
{
    sendRow(location_rows::setMapAndPose, std::move(callback), pose, map, type, kind, partially);
}

void KaironRowClient::getKnownArea(MapType type, MapKind kind, KaironCallback<RectangleF> callback)
{
    sendRow(location_rows::getKnownArea, std::move(callback), type, kind);
}

void KaironRowClient::clearMap(MapKind kind, KaironCallback<bool> callback)
{
    sendRow(location_rows::clearMap, std::move(callback), kind);
}

void KaironRowClient::getMapKinds(KaironCallback<std::vector<MapKind>> callback)
{
    sendRow(location_rows::getMapKinds, std::move(callback));
}

void KaironRowClient::getLocation(KaironCallback<Location> callback)
{
    sendRow(location_rows::getLocation, std::move(callback));
}

// Read from slam/v1/localization/pose, whereas setPose writes to locationprovider/pose.
void KaironRowClient::getPose(KaironCallback<Pose> callback) { sendRow(location_rows::getPose, std::move(callback)); }

void KaironRowClient::setPose(const Pose& pose, KaironCallback<bool> callback)
{
    sendRow(location_rows::setPose, std::move(callback), pose);
}

void KaironRowClient::getMapLocalization(KaironCallback<bool> callback)
{
    sendRow(location_rows::getMapLocalization, std::move(callback));
}

// The row gives two shapes for one argument: {"value"} for the named command and the bare value
// for REST.
void KaironRowClient::setMapLocalization(bool enable, KaironCallback<bool> callback)
{
    sendRow(location_rows::setMapLocalization, std::move(callback), enable);
}

void KaironRowClient::getMapUpdate(MapKind kind, KaironCallback<bool> callback)
{
    sendRow(location_rows::getMapUpdate, std::move(callback), kind);
}

// The row assigns its names by position, "value" to the first argument and "kind" to the second,
// so this order must stay as it is.
void KaironRowClient::setMapUpdate(bool enable, MapKind kind, KaironCallback<bool> callback)
{
    sendRow(location_rows::setMapUpdate, std::move(callback), enable, kind);
}

void KaironRowClient::getLoopClosure(KaironCallback<bool> callback)
{
    sendRow(location_rows::getLoopClosure, std::move(callback));
}

void KaironRowClient::setLoopClosure(bool enable, KaironCallback<bool> callback)
{
    sendRow(location_rows::setLoopClosure, std::move(callback), enable);
}

void KaironRowClient::getLocalizationQuality(KaironCallback<int> callback)
{
    sendRow(location_rows::getLocalizationQuality, std::move(callback));
}

void KaironRowClient::getAuxLocation(KaironCallback<PointPDF> callback)
{
    sendRow(location_rows::getAuxLocation, std::move(callback));
}

// The optional lets an answer without a pose reach the callback as empty instead of as a default
// pose.
void KaironRowClient::getHomePose(KaironCallback<boost::optional<Pose>> callback)
{
    sendRow(location_rows::getHomePose, std::move(callback));
}

void KaironRowClient::setHomePose(const Pose& pose, KaironCallback<bool> callback)
{
    sendRow(location_rows::setHomePose, std::move(callback), pose);
}

void KaironRowClient::getHomeDocks(KaironCallback<std::vector<core::PoseEntry>> callback)
{
    sendRow(location_rows::getHomeDocks, std::move(callback));
}

void KaironRowClient::setHomeDocks(const std::vector<core::PoseEntry>& docks, KaironCallback<bool> callback)
{
    sendRow(location_rows::setHomeDocks, std::move(callback), docks);
}

// The answer is a dock entry, not a flag, so the callback sees the dock as the robot returned it.
void KaironRowClient::addHomeDock(const core::PoseEntry& dock, KaironCallback<core::PoseEntry> callback)
{
    sendRow(location_rows::addHomeDock, std::move(callback), dock);
}

// Carries metadata alone, under "metadata", with no pose from the caller. The dock comes back in
// the answer.
void KaironRowClient::registerHomeDock(const StringMap& metadata, KaironCallback<core::PoseEntry> callback)
{
    sendRow(location_rows::registerHomeDock, std::move(callback), metadata);
}

// The path is built from dock.name, so the name in the entry selects the dock. There is no
// separate argument for a former name.
void KaironRowClient::editHomeDock(const core::PoseEntry& dock, KaironCallback<bool> callback)
{
    sendRow(location_rows::editHomeDock, std::move(callback), dock);
}

// The row encodes this id with dockNameTail, just as editHomeDock does with an entry's name, so it
// has to be the dock's name.
void KaironRowClient::eraseHomeDock(const std::string& id, KaironCallback<bool> callback)
{
    sendRow(location_rows::eraseHomeDock, std::move(callback), id);
}

void KaironRowClient::clearHomeDocks(KaironCallback<bool> callback)
{
    sendRow(location_rows::clearHomeDocks, std::move(callback));
}

void KaironRowClient::getAuxLocalizationStatus(AuxLocalizationSource source,
                                               KaironCallback<AuxLocalizationStatus> callback)
{
    sendRow(location_rows::getAuxLocalizationStatus, std::move(callback), source);
}

// The callback carries no value, only completion. The row names the arguments by position,
// "source" and then "pose".
void KaironRowClient::publishAuxiliaryPose(const std::string& source, const Pose& pose, KaironCallback<void> callback)
{
    sendRow(location_rows::publishAuxiliaryPose, std::move(callback), source, pose);
}

void KaironRowClient::getImuInRobotCoordinate(KaironCallback<boost::optional<core::Imu>> callback)
{
    sendRow(location_rows::getImuInRobotCoordinate, std::move(callback));
}

void KaironRowClient::updateRobotFloorStatus(const RobotFloorStatus& status, KaironCallback<bool> callback)
{
    sendRow(location_rows::updateRobotFloorStatus, std::move(callback), status);
}

// The answer is optional, so a missing status stays distinct from a default one.
void KaironRowClient::getRobotFloorStatus(KaironCallback<boost::optional<RobotFloorStatus>> callback)
{
    sendRow(location_rows::getRobotFloorStatus, std::move(callback));
}

} // namespace vemo::robot_platforms::detail
