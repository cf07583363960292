// The getters of the polled values: the same requests the polling tasks send,
// without a result handler, so a caller's read leaves the cached state alone.
#include "controller/controller_impl.h"

#include "actions/move_action.h"
#include "core/location.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/laser_scan.h"
#include "features/system_resource/power_status.h"
#include "robot_platforms/detail/objects/system_resource_info.h"

namespace vemo::robot_platforms::kairon::ctrl {

using features::system_resource::BaseHealthInfo;
using features::system_resource::LaserScan;
using features::system_resource::PowerStatus;
using robot_platforms::detail::objects::SystemResourceInfo;

// Wraps the single target in a one-element list and hands it to moveTo, so single and multiple
// targets share one path.
ControllerImpl::RequestFuture<actions::MoveAction> ControllerImpl::moveToLocation(const Location& target,
                                                                                const MoveOptions& options)
{
    return moveTo({target}, options);
}

// The empty handler keeps the reply away from handleMap: the caller gets it through the future
// alone. fetchMapTile relies on this, as it checks and announces its tiles itself.
ControllerImpl::Future<ControllerImpl::Map> ControllerImpl::getMap(MapType type, RectangleF area, MapKind kind)
{
    return requestGetMapData(type, area, kind, {});
}

// Asks the robot anew, while getCachedPose returns the last polled pose without a request. The
// reply does not update that cached pose.
ControllerImpl::Future<ControllerImpl::Pose> ControllerImpl::getPose()
{
    return requestGetPose({});
}

// An empty optional is a regular answer; handleHomePose reads it as no dock.
ControllerImpl::Future<boost::optional<ControllerImpl::Pose>> ControllerImpl::getHomePose()
{
    return requestGetHomePose({});
}

// The usage selects the kind of line; the polling table uses the same request for virtual walls
// and virtual tracks.
ControllerImpl::Future<std::vector<ControllerImpl::Line>> ControllerImpl::getLines(ArtifactUsage usage)
{
    return requestGetLines(usage, {});
}

ControllerImpl::Future<ControllerImpl::PoseEntryMap> ControllerImpl::getPois()
{
    return requestGetPois({});
}

// The polling task passes robotTrackIndex_ in this argument's place. A read through this getter
// leaves that index unmoved, so the polled track loses no points to it.
ControllerImpl::Future<ControllerImpl::Path> ControllerImpl::getRobotTrack(int count)
{
    return requestGetRobotTrack(count, {});
}

// Delivers the raw JSON text; parsing is left to the caller, as handleRobotConfig does it for the
// polled reply.
ControllerImpl::Future<std::string> ControllerImpl::getRobotConfig()
{
    return requestGetRobotConfig({});
}

ControllerImpl::Future<std::vector<core::DisabledSensorMaskData>> ControllerImpl::getSensorsBriefInfo()
{
    return requestGetSensorsBriefInfo({});
}

ControllerImpl::Future<LaserScan> ControllerImpl::getLaserScan()
{
    return requestGetLaserScan({});
}

ControllerImpl::Future<std::vector<features::impact_sensor::ImpactSensorInfo>> ControllerImpl::getImpactSensors()
{
    return requestGetImpactSensors({});
}

ControllerImpl::Future<std::map<int32_t, features::impact_sensor::ImpactSensorValue>>
ControllerImpl::getImpactSensorValues()
{
    return requestGetImpactSensorValues({});
}

ControllerImpl::Future<std::vector<ControllerImpl::PoseEntry>> ControllerImpl::getHomeDocks()
{
    return requestGetHomeDocks({});
}

// The kind selects which mapping is asked about; polling asks for Explorer and Uwb and keeps the
// answers as two separate control flags.
ControllerImpl::Future<bool> ControllerImpl::getMapUpdate(MapKind kind)
{
    return requestGetMapUpdate(kind, {});
}

ControllerImpl::Future<bool> ControllerImpl::getMapLocalization()
{
    return requestGetMapLocalization({});
}

ControllerImpl::Future<bool> ControllerImpl::getLoopClosure()
{
    return requestGetLoopClosure({});
}

// Returns the record as received, with the board temperature not yet multiplied by ten as in the
// device status.
ControllerImpl::Future<SystemResourceInfo> ControllerImpl::getSystemResource()
{
    return requestGetSystemResource({});
}

ControllerImpl::Future<PowerStatus> ControllerImpl::getPowerStatus()
{
    return requestGetPowerStatus({});
}

ControllerImpl::Future<BaseHealthInfo> ControllerImpl::getRobotHealth()
{
    return requestGetRobotHealth({});
}

ControllerImpl::Future<int> ControllerImpl::getLocalizationQuality()
{
    return requestGetLocalizationQuality({});
}

} // namespace vemo::robot_platforms::kairon::ctrl
