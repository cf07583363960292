// The device and system requests of the controller and the status requests the
// polling tasks send, each one client request.
#include "controller/kdk_controller_impl.h"

#include "core/pose.h"
#include "core/pose_entry.h"
#include "core/sensor_mask.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/location_provider/map.h"
#include "features/motion_planner/path.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/device_info.h"
#include "features/system_resource/laser_scan.h"
#include "features/system_resource/power_status.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"
#include "robot_platforms/detail/objects/system_resource_info.h"

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using Client = robot_platforms::detail::KaironAsyncClient;
using FlagRecord = pilot_deck::RobotAsyncRequestPromiseResult<bool>;
using DoneRecord = pilot_deck::RobotAsyncRequestPromiseResult<void>;
using features::impact_sensor::ImpactSensorInfo;
using features::impact_sensor::ImpactSensorValue;
using features::system_resource::BaseHealthInfo;
using features::system_resource::DeviceInfo;
using features::system_resource::LaserScan;
using features::system_resource::PowerStatus;
using robot_platforms::detail::objects::KaironKdkVersionInfo;
using robot_platforms::detail::objects::SystemResourceInfo;
using SensorValues = std::map<int32_t, ImpactSensorValue>;

} // namespace

// The template argument given to call is the type the returned Future carries, so the caller gets
// the version object itself, with no result record around it. Keep the two types equal when adding
// another plain read.
KdkControllerImpl::Future<KaironKdkVersionInfo> KdkControllerImpl::getKdkVersion()
{
    return requests_.call<KaironKdkVersionInfo>(&Client::getKdkVersion);
}

KdkControllerImpl::Future<DeviceInfo> KdkControllerImpl::getDeviceInfo()
{
    return requests_.call<DeviceInfo>(&Client::getDeviceInfo);
}

// Nothing here parses or checks the string, nor the one from getRobotFeaturesInfo below, so the
// caller has to cope with empty or unexpected text.
KdkControllerImpl::Future<std::string> KdkControllerImpl::getBinaryConfig()
{
    return requests_.call<std::string>(&Client::getBinaryConfig);
}

KdkControllerImpl::Future<std::string> KdkControllerImpl::getRobotFeaturesInfo()
{
    return requests_.call<std::string>(&Client::getRobotFeaturesInfo);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::setLoopClosure(bool enable)
{
    // FlagRecord wraps the bool in a request result, which goes with the RequestFuture return
    // type. The bare bool used by getBatteryIsCharging is for a value that is read, not for the
    // outcome of a command.
    return requests_.call<FlagRecord>(&Client::setLoopClosure, enable);
}

// The request carries metadata but no pose. The resulting dock comes back as a PoseEntry, so a
// caller that needs its pose or name has to take them from the future.
KdkControllerImpl::Future<KdkControllerImpl::PoseEntry> KdkControllerImpl::registerHomeDock(const Metadata& metadata)
{
    return requests_.call<PoseEntry>(&Client::registerHomeDock, metadata);
}

// Unlike registerHomeDock, this sends a complete entry chosen by the caller. The answer is again
// an entry and not a flag, so it has no FlagRecord, although the call changes the robot's docks.
KdkControllerImpl::Future<KdkControllerImpl::PoseEntry> KdkControllerImpl::addHomeDock(const PoseEntry& dock)
{
    return requests_.call<PoseEntry>(&Client::addHomeDock, dock);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::editHomeDock(const PoseEntry& dock)
{
    return requests_.call<FlagRecord>(&Client::editHomeDock, dock);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::eraseHomeDock(const PoseEntry& dock)
{
    // The name alone identifies the dock to erase. Two entries with the same name but different
    // poses lead to the same request, so the other fields of dock need not be current.
    return requests_.call<FlagRecord>(&Client::eraseHomeDock, dock.name);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::clearHomeDocks()
{
    return requests_.call<FlagRecord>(&Client::clearHomeDocks);
}

// Here the bool is the reading itself, so false is a valid answer and not a sign that the request
// failed.
KdkControllerImpl::Future<bool> KdkControllerImpl::getBatteryIsCharging()
{
    return requests_.call<bool>(&Client::getBatteryIsCharging);
}

KdkControllerImpl::Future<bool> KdkControllerImpl::getDcIsConnected()
{
    return requests_.call<bool>(&Client::getDcIsConnected);
}

KdkControllerImpl::Future<int> KdkControllerImpl::getBatteryPercentage()
{
    return requests_.call<int>(&Client::getBatteryPercentage);
}

// DoneRecord has no value to read: its future tells the caller how the request ended and nothing
// more. The errorId goes to the client unchecked.
KdkControllerImpl::RequestFuture<void> KdkControllerImpl::clearRobotHealth(int errorId)
{
    return requests_.call<DoneRecord>(&Client::clearRobotHealth, errorId);
}

// From here on the requests take a handler that callWithHandler receives together with the client
// method, while the future still goes back to the polling caller. The result type needs no
// template argument, since the handler's type already fixes it.
KdkControllerImpl::Future<KdkControllerImpl::Pose> KdkControllerImpl::requestGetPose(
    const ResultHandler<Pose>& handler)
{
    return requests_.callWithHandler(&Client::getPose, handler);
}

KdkControllerImpl::Future<std::string> KdkControllerImpl::requestGetRobotConfig(
    const ResultHandler<std::string>& handler)
{
    return requests_.callWithHandler(&Client::getRobotConfig, handler);
}

// The optional lets the answer say that there is no home pose, so the handler and the reader of
// the future must test it before using the pose.
KdkControllerImpl::Future<boost::optional<KdkControllerImpl::Pose>> KdkControllerImpl::requestGetHomePose(
    const ResultHandler<boost::optional<Pose>>& handler)
{
    return requests_.callWithHandler(&Client::getHomePose, handler);
}

// With no docks the natural answer is an empty vector, so no optional is needed here, unlike for
// the home pose.
KdkControllerImpl::Future<std::vector<KdkControllerImpl::PoseEntry>> KdkControllerImpl::requestGetHomeDocks(
    const ResultHandler<std::vector<PoseEntry>>& handler)
{
    return requests_.callWithHandler(&Client::getHomeDocks, handler);
}

KdkControllerImpl::Future<bool> KdkControllerImpl::requestGetMapUpdate(MapKind kind,
                                                                       const ResultHandler<bool>& handler)
{
    // callWithHandler takes the handler before the robot's own arguments, the reverse of this
    // method's parameter list. Keep that order when adding arguments.
    return requests_.callWithHandler(&Client::getMapUpdate, handler, kind);
}

KdkControllerImpl::Future<bool> KdkControllerImpl::requestGetMapLocalization(const ResultHandler<bool>& handler)
{
    return requests_.callWithHandler(&Client::getMapLocalization, handler);
}

KdkControllerImpl::Future<bool> KdkControllerImpl::requestGetLoopClosure(const ResultHandler<bool>& handler)
{
    return requests_.callWithHandler(&Client::getLoopClosure, handler);
}

KdkControllerImpl::Future<KdkControllerImpl::Path> KdkControllerImpl::requestGetRobotTrack(
    int count, const ResultHandler<Path>& handler)
{
    // The count is passed on as given; zero or negative values are not caught here.
    return requests_.callWithHandler(&Client::getRobotTrack, handler, count);
}

KdkControllerImpl::Future<LaserScan> KdkControllerImpl::requestGetLaserScan(const ResultHandler<LaserScan>& handler)
{
    return requests_.callWithHandler(&Client::getLaserScan, handler);
}

// The values are keyed by an int32_t in a std::map, so a handler walks them in ascending key
// order, and a key can occur once at most.
KdkControllerImpl::Future<SensorValues> KdkControllerImpl::requestGetImpactSensorValues(
    const ResultHandler<SensorValues>& handler)
{
    return requests_.callWithHandler(&Client::getImpactSensorValues, handler);
}

KdkControllerImpl::Future<std::vector<ImpactSensorInfo>> KdkControllerImpl::requestGetImpactSensors(
    const ResultHandler<std::vector<ImpactSensorInfo>>& handler)
{
    return requests_.callWithHandler(&Client::getImpactSensors, handler);
}

// Despite the method's name, the elements are DisabledSensorMaskData, so handlers receive mask
// data and not ImpactSensorInfo as from requestGetImpactSensors.
KdkControllerImpl::Future<std::vector<core::DisabledSensorMaskData>> KdkControllerImpl::requestGetSensorsBriefInfo(
    const ResultHandler<std::vector<core::DisabledSensorMaskData>>& handler)
{
    return requests_.callWithHandler(&Client::getSensorsBriefInfo, handler);
}

KdkControllerImpl::Future<BaseHealthInfo> KdkControllerImpl::requestGetRobotHealth(
    const ResultHandler<BaseHealthInfo>& handler)
{
    return requests_.callWithHandler(&Client::getRobotHealth, handler);
}

// One request covers one usage; a caller that wants the lines of several usages has to send one
// for each.
KdkControllerImpl::Future<std::vector<KdkControllerImpl::Line>> KdkControllerImpl::requestGetLines(
    ArtifactUsage usage, const ResultHandler<std::vector<Line>>& handler)
{
    return requests_.callWithHandler(&Client::getLines, handler, usage);
}

KdkControllerImpl::Future<KdkControllerImpl::Map> KdkControllerImpl::requestGetMapData(
    MapType type, const RectangleF& area, MapKind kind, const ResultHandler<Map>& handler)
{
    // The area goes out whole, neither checked nor split. A caller with a large area must cut it
    // into tiles first, as the map synchronisation does with mapSyncTiles.
    return requests_.callWithHandler(&Client::getMapData, handler, type, area, kind);
}

KdkControllerImpl::Future<PowerStatus> KdkControllerImpl::requestGetPowerStatus(
    const ResultHandler<PowerStatus>& handler)
{
    return requests_.callWithHandler(&Client::getPowerStatus, handler);
}

KdkControllerImpl::Future<SystemResourceInfo> KdkControllerImpl::requestGetSystemResource(
    const ResultHandler<SystemResourceInfo>& handler)
{
    return requests_.callWithHandler(&Client::getSystemResource, handler);
}

// The number is passed on without scaling or clamping, so a handler should not assume a range on
// the strength of this method.
KdkControllerImpl::Future<int> KdkControllerImpl::requestGetLocalizationQuality(const ResultHandler<int>& handler)
{
    return requests_.callWithHandler(&Client::getLocalizationQuality, handler);
}

KdkControllerImpl::Future<KdkControllerImpl::PoseEntryMap> KdkControllerImpl::requestGetPois(
    const ResultHandler<PoseEntryMap>& handler)
{
    return requests_.callWithHandler(&Client::getPois, handler);
}

} // namespace vemo::robot_platforms::kairon::ctrl
