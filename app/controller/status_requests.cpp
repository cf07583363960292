/*
 * Turns each typed status request into one call of the request sender, naming the asynchronous
 * client's method that fetches the value. The order of arguments is the same throughout: client
 * method, result handler, then whatever the client method itself needs. Nothing is cached, checked
 * or waited for here; the value goes to the handler and the returned future. A new request
 * therefore needs a client method, a handler type and a future that agree on one value type.
 */
#include "controller/status_requests.h"

#include "core/line.h"
#include "core/pose.h"
#include "core/pose_entry.h"
#include "core/sensor_mask.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/location_provider/map.h"
#include "features/motion_planner/path.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/laser_scan.h"
#include "features/system_resource/power_status.h"
#include "robot_platforms/detail/objects/system_resource_info.h"

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using Client = robot_platforms::detail::KaironAsyncClient;
using features::impact_sensor::ImpactSensorInfo;
using features::system_resource::BaseHealthInfo;
using features::system_resource::LaserScan;
using features::system_resource::PowerStatus;
using robot_platforms::detail::objects::SystemResourceInfo;

} // namespace

StatusRequests::Future<StatusRequests::Pose> StatusRequests::requestGetPose(
    const ResultHandler<Pose>& handler)
{
    return requests_.callWithHandler(&Client::getPose, handler);
}

// The configuration comes as text, and parsing is left to the receiver: StatusCache takes this
// string in handleRobotConfig but hands out a Json::Value.
StatusRequests::Future<std::string> StatusRequests::requestGetRobotConfig(
    const ResultHandler<std::string>& handler)
{
    return requests_.callWithHandler(&Client::getRobotConfig, handler);
}

// The reply may hold no pose, so a reader of the future has to test the optional before using it.
StatusRequests::Future<boost::optional<StatusRequests::Pose>> StatusRequests::requestGetHomePose(
    const ResultHandler<boost::optional<Pose>>& handler)
{
    return requests_.callWithHandler(&Client::getHomePose, handler);
}

StatusRequests::Future<std::vector<StatusRequests::PoseEntry>> StatusRequests::requestGetHomeDocks(
    const ResultHandler<std::vector<PoseEntry>>& handler)
{
    return requests_.callWithHandler(&Client::getHomeDocks, handler);
}

// The kind goes out with the request, but the result is a bare bool. A handler that serves several
// kinds has to be told by its creator which one it was made for.
StatusRequests::Future<bool> StatusRequests::requestGetMapUpdate(MapKind kind, const ResultHandler<bool>& handler)
{
    return requests_.callWithHandler(&Client::getMapUpdate, handler, kind);
}

// Same result type as the map update and loop closure requests, so the compiler cannot notice
// swapped handlers. StatusCache::handleCtrlFlag tells such replies apart by a flag argument that
// the caller has to bind.
StatusRequests::Future<bool> StatusRequests::requestGetMapLocalization(const ResultHandler<bool>& handler)
{
    return requests_.callWithHandler(&Client::getMapLocalization, handler);
}

StatusRequests::Future<bool> StatusRequests::requestGetLoopClosure(const ResultHandler<bool>& handler)
{
    return requests_.callWithHandler(&Client::getLoopClosure, handler);
}

// The count is passed on as given, zero and negative values included; no range is enforced here.
StatusRequests::Future<StatusRequests::Path> StatusRequests::requestGetRobotTrack(
    int count, const ResultHandler<Path>& handler)
{
    return requests_.callWithHandler(&Client::getRobotTrack, handler, count);
}

StatusRequests::Future<LaserScan> StatusRequests::requestGetLaserScan(const ResultHandler<LaserScan>& handler)
{
    return requests_.callWithHandler(&Client::getLaserScan, handler);
}

// The values are keyed by an int32_t and come apart from the sensor descriptions, which
// requestGetImpactSensors fetches, so the two replies can arrive in either order.
StatusRequests::Future<StatusRequests::ImpactSensorValues> StatusRequests::requestGetImpactSensorValues(
    const ResultHandler<ImpactSensorValues>& handler)
{
    return requests_.callWithHandler(&Client::getImpactSensorValues, handler);
}

StatusRequests::Future<std::vector<ImpactSensorInfo>> StatusRequests::requestGetImpactSensors(
    const ResultHandler<std::vector<ImpactSensorInfo>>& handler)
{
    return requests_.callWithHandler(&Client::getImpactSensors, handler);
}

StatusRequests::Future<std::vector<core::SensorBriefInfo>> StatusRequests::requestGetSensorsBriefInfo(
    const ResultHandler<std::vector<core::SensorBriefInfo>>& handler)
{
    return requests_.callWithHandler(&Client::getSensorsBriefInfo, handler);
}

StatusRequests::Future<BaseHealthInfo> StatusRequests::requestGetRobotHealth(
    const ResultHandler<BaseHealthInfo>& handler)
{
    return requests_.callWithHandler(&Client::getRobotHealth, handler);
}

// One request serves every usage of lines. StatusCache has separate handlers for virtual walls and
// virtual tracks with the same parameter type, so pairing a usage with the wrong one compiles and
// stores nothing that reveals the mistake.
StatusRequests::Future<std::vector<StatusRequests::Line>> StatusRequests::requestGetLines(
    ArtifactUsage usage, const ResultHandler<std::vector<Line>>& handler)
{
    return requests_.callWithHandler(&Client::getLines, handler, usage);
}

// The client takes type, area and kind after the handler. The result is the map alone, while
// StatusCache::handleMap also wants the kind and whether the map is partial, so the caller must
// bind both to match the area it asked for.
StatusRequests::Future<StatusRequests::Map> StatusRequests::requestGetMapData(
    MapType type, const RectangleF& area, MapKind kind, const ResultHandler<Map>& handler)
{
    return requests_.callWithHandler(&Client::getMapData, handler, type, area, kind);
}

StatusRequests::Future<PowerStatus> StatusRequests::requestGetPowerStatus(
    const ResultHandler<PowerStatus>& handler)
{
    return requests_.callWithHandler(&Client::getPowerStatus, handler);
}

StatusRequests::Future<SystemResourceInfo> StatusRequests::requestGetSystemResource(
    const ResultHandler<SystemResourceInfo>& handler)
{
    return requests_.callWithHandler(&Client::getSystemResource, handler);
}

// The quality is a plain int, passed on without a range check. The poller asks for it on the same
// interval as the power status and the system resources.
StatusRequests::Future<int> StatusRequests::requestGetLocalizationQuality(const ResultHandler<int>& handler)
{
    return requests_.callWithHandler(&Client::getLocalizationQuality, handler);
}

StatusRequests::Future<StatusRequests::PoseEntryMap> StatusRequests::requestGetPois(
    const ResultHandler<PoseEntryMap>& handler)
{
    return requests_.callWithHandler(&Client::getPois, handler);
}

} // namespace vemo::robot_platforms::kairon::ctrl
