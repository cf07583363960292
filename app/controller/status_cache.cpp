/*
 * Takes the robot's status replies, keeps the latest of those that others ask for later, and
 * passes them on as signals. Handlers for pose, control flags, configuration and docks compare
 * with the stored value and signal only a change; the others signal without comparing. Where a
 * lock guards the cached value, it is released before the signal goes out, so receivers do not run
 * under it. Power, system resource and localisation replies are gathered by updateDeviceStatus()
 * into one record, signalled once all three parts are in. Replies also steer the polling: the
 * mapping flag changes the map interval, and a map of the wrong type switches its table item off.
 */
#include "controller/status_cache.h"

#include "controller/controller_impl_log.h"
#include "host_api/controller/controller.h"
#include "system/codec/json_codec.h"
#include "core/sensor_mask.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/motion_planner/path.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/laser_scan.h"
#include "features/system_resource/power_status.h"
#include "robot_platforms/detail/objects/system_resource_info.h"
#include "system/util/json_text.h"

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using features::location_provider::Map;
using features::location_provider::MapKind;
using features::location_provider::MapType;
using features::motion_planner::Path;
using core::Line;

// Exact comparison without tolerance: the smallest change in one component counts as a new pose,
// and a NaN component makes a pose differ even from itself.
bool samePose(const core::Pose& a, const core::Pose& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.yaw == b.yaw && a.pitch == b.pitch && a.roll == b.roll;
}

// Compares the JSON forms, so whatever toJson() writes for an entry takes part in the comparison.
bool sameEntry(const core::PoseEntry& a, const core::PoseEntry& b)
{
    return core::toJson(a) == core::toJson(b);
}

// The length of the robot's home dock, as the dock records carry it (single precision).
const double homeDockLength = 0.46f;

} // namespace

StatusCache::StatusCache(pilot_deck::NrvnRobotControllerSignalAgent& agent, PollIntervals& intervals,
                         const UpdateInfoTable& table)
    : signals_(agent), intervals_(intervals), table_(table)
{
}

void StatusCache::setRegionSweepMark()
{
    regionSweepMark_ = true;
}

uint32_t StatusCache::getCtrlFlags() const
{
    std::lock_guard<std::recursive_mutex> lock(ctrlFlagsMutex_);
    return ctrlFlags_;
}

void StatusCache::getCachedBinaryConfig(Json::Value& config) const
{
    std::lock_guard<std::recursive_mutex> lock(binaryConfigMutex_);
    config = binaryConfig_;
}

void StatusCache::getCachedRobotConfig(Json::Value& config) const
{
    std::lock_guard<std::recursive_mutex> lock(robotConfigMutex_);
    config = robotConfig_;
}

void StatusCache::getCachedRobotFeaturesInfo(Json::Value& info) const
{
    std::lock_guard<std::recursive_mutex> lock(featuresMutex_);
    info = robotFeaturesInfo_;
}

// Without cached information the caller's vector is emptied, so no reply yet and a reply with no
// sensors look the same to the caller.
void StatusCache::getCachedImpactSensorsInfo(std::vector<features::impact_sensor::ImpactSensorInfo>& sensors) const
{
    std::lock_guard<std::recursive_mutex> lock(impactSensorsMutex_);
    if (impactSensors_)
        sensors = *impactSensors_;
    else
        sensors.clear();
}

// Sends no signal; receivers that still hold the shared list from an earlier signal keep it.
void StatusCache::dropImpactSensorsInfo()
{
    std::lock_guard<std::recursive_mutex> lock(impactSensorsMutex_);
    impactSensors_.reset();
}

void StatusCache::getCachedPose(Pose& pose) const
{
    std::lock_guard<std::recursive_mutex> lock(poseMutex_);
    pose = pose_;
}

StatusCache::Pose StatusCache::pose() const
{
    std::lock_guard<std::recursive_mutex> lock(poseMutex_);
    return pose_;
}

// Stores silently: unlike handleRobotConfig(), it neither compares nor signals.
void StatusCache::setBinaryConfig(const Json::Value& config)
{
    std::lock_guard<std::recursive_mutex> lock(binaryConfigMutex_);
    binaryConfig_ = config;
}

void StatusCache::setRobotFeaturesInfo(const Json::Value& info)
{
    std::lock_guard<std::recursive_mutex> lock(featuresMutex_);
    robotFeaturesInfo_ = info;
}

void StatusCache::handleRobotPose(const Pose& pose)
{
    Pose previous;
    {
        std::lock_guard<std::recursive_mutex> lock(poseMutex_);
        // Reading the old pose and storing the new one under one lock makes the signalled pair a
        // true before and after.
        previous = pose_;
        pose_ = pose;
    }
    if (!samePose(previous, pose))
        emit signals_.signalRobotPoseChanged(previous, pose);
}

void StatusCache::handleCtrlFlag(bool value, uint32_t flag)
{
    uint32_t previous = 0;
    uint32_t next = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(ctrlFlagsMutex_);
        previous = ctrlFlags_;
        // A flag that already has the wanted state changes nothing, so repeated replies neither
        // signal nor restart the map interval.
        if (value == ((previous & flag) != 0))
            return;
        // For example, flags 5 with flag 2 set give 7, and clearing flag 4 from 7 gives 3; the
        // other bits stay as they are.
        next = value ? (previous | flag) : (previous & ~flag);
        ctrlFlags_ = next;
        // Map windows: five a second while mapping, one a second otherwise.
        if (flag == Controller::mapping)
            intervals_.set("map", value ? 200 : 1000);
    }
    emit signals_.signalCtrlFlagsChanged(previous, next);
}

void StatusCache::handleRobotConfig(const std::string& text)
{
    Json::Value config;
    std::string errors;
    if (!system::util::parseJsonText(text, config, &errors)) {
        controllerImplLog().error("failed to parse robot config: %s", errors.c_str());
        // Text that cannot be parsed counts as a null configuration: it replaces the cached one
        // and is signalled if that one was not null.
        config = Json::Value();
    }
    {
        std::lock_guard<std::recursive_mutex> lock(robotConfigMutex_);
        if (config == robotConfig_)
            return;
        robotConfig_ = config;
    }
    emit signals_.signalRobotConfigChanged(config);
}

// Handles a dock that appears, moves or vanishes; no dock before and after, or the same dock
// again, stays silent. No lock is taken, so calls must not overlap.
void StatusCache::handleHomePose(const boost::optional<Pose>& pose)
{
    const boost::optional<core::HomeDesc> previous = homeDockDesc_;
    if (pose)
        homeDockDesc_ = core::HomeDesc{*pose, homeDockLength, "home_dock"};
    else
        homeDockDesc_.reset();
    if (!previous && !homeDockDesc_)
        return;
    if (previous && homeDockDesc_ && previous->length == homeDockDesc_->length &&
        samePose(previous->pose, homeDockDesc_->pose))
        return;
    emit signals_.signalHomeDockDescChanged(previous, homeDockDesc_);
}

void StatusCache::handleHomeDocks(const std::vector<PoseEntry>& docks)
{
    // The old list is moved out first because the signal needs both lists. The sizes are compared
    // before std::equal, which takes its length from the old list alone and would read past the
    // end of a shorter new one.
    std::vector<PoseEntry> previous = std::move(homeDocks_);
    homeDocks_ = docks;
    // Whole entries: a renamed dock is a change the user interface shows.
    const bool changed = previous.size() != docks.size() ||
                         !std::equal(previous.begin(), previous.end(), docks.begin(), sameEntry);
    if (changed)
        emit signals_.signalHomeDocksChanged(previous, docks);
}

void StatusCache::handleMap(const Map& map, MapKind kind, bool partial)
{
    // An empty reply is no data yet, not a robot without the map.
    if (map.isNull())
        return;
    // Both kinds share the MakerMap item and are valid only as image features. A reply of another
    // type switches that item off and is not signalled.
    if ((kind == MapKind::Kind50 || kind == MapKind::Maker) && map.getMapType() != MapType::ImageFeatures) {
        table_.task(UpdateInfoItem::MakerMap).switchOff();
        return;
    }
    if (kind == MapKind::RectangleArea && map.getMapType() != MapType::RectangleArea) {
        table_.task(UpdateInfoItem::RectangleAreaMap).switchOff();
        return;
    }
    emit signals_.signalMapUpdated(map.getMapType(), kind, map, partial);
}

void StatusCache::handleLaserScan(const features::system_resource::LaserScan& scan)
{
    if (scan.isNull())
        return;
    Pose pose;
    if (scan.getHasPose())
        pose = scan.getPose();
    else
        getCachedPose(pose);
    emit signals_.signalLaserScanChanged(scan, pose);
}

void StatusCache::handleRobotTrack(const Path& path)
{
    const int32_t count = path.isNull() ? 0 : static_cast<int32_t>(path.getPoints().size());
    const int32_t previous = robotTrackIndex_;
    // The index is that of the last track point received, -1 before the first. A later piece
    // advances it by count - 1, because its first point counts as the one already held: 5 points
    // give 4, then 3 more give 4 + 3 - 1 = 6. An empty piece leaves it alone but is still
    // signalled, with the index from before the piece.
    if (previous == -1)
        robotTrackIndex_ = count - 1;
    else if (count != 0)
        robotTrackIndex_ = previous + count - 1;
    emit signals_.signalPastPathChanged(previous, path);
}

void StatusCache::handleImpactSensorsInfo(const std::vector<features::impact_sensor::ImpactSensorInfo>& sensors)
{
    // Cache and signal share one constant list; a later reply replaces the pointer and never
    // alters a list that receivers hold.
    const auto shared = std::make_shared<const std::vector<features::impact_sensor::ImpactSensorInfo>>(sensors);
    {
        std::lock_guard<std::recursive_mutex> lock(impactSensorsMutex_);
        impactSensors_ = shared;
    }
    emit signals_.signalImpactSensorsInfoChanged(shared);
}

void StatusCache::handleImpactSensorValues(
    const std::map<int32_t, features::impact_sensor::ImpactSensorValue>& values)
{
    // The values are not cached; the copy lets receivers keep them after this call has returned.
    emit signals_.signalImpactSensorsValuesChanged(
        std::make_shared<std::map<int32_t, features::impact_sensor::ImpactSensorValue>>(values));
}

void StatusCache::handleSensorsBriefInfo(const std::vector<core::SensorBriefInfo>& info)
{
    emit signals_.signalSensorsBriefInfoChanged(std::make_shared<const std::vector<core::SensorBriefInfo>>(info));
}

void StatusCache::handleBaseHealthInfo(const features::system_resource::BaseHealthInfo& health)
{
    emit signals_.signalBaseHealthInfoChanged(std::make_shared<const features::system_resource::BaseHealthInfo>(health));
}

void StatusCache::handleVirtualWalls(const std::vector<Line>& lines)
{
    emit signals_.signalVirtualWallChanged(std::make_shared<std::vector<Line>>(lines));
}

void StatusCache::handleVirtualTracks(const std::vector<Line>& lines)
{
    emit signals_.signalVirtualTrackChanged(std::make_shared<std::vector<Line>>(lines));
}

void StatusCache::handlePois(const PoseEntryMap& pois)
{
    emit signals_.signalPOIsUpdate(pois);
}

// Collects one device status from three replies. The write function fills its fields and returns
// the bits it covered: 1 power, 2 system resource, 4 localisation quality. Replies 1 and 2 give 3,
// and 4 completes 7; a part that repeats earlier only overwrites its fields.
template <typename Write>
void StatusCache::updateDeviceStatus(Write&& write)
{
    std::shared_ptr<pilot_deck::RobotDeviceStatusInfo> complete;
    {
        std::lock_guard<std::recursive_mutex> lock(deviceStatusMutex_);
        deviceStatusParts_ |= write(*deviceStatus_);
        if (deviceStatusParts_ != 7)
            return;
        complete = deviceStatus_;
        // The finished record goes to the receivers, so the next round writes to a copy. The copy
        // keeps the old values as a starting point, while the cleared bits demand that all parts
        // arrive anew.
        deviceStatus_ = std::make_shared<pilot_deck::RobotDeviceStatusInfo>(*complete);
        deviceStatusParts_ = 0;
    }
    emit signals_.signalRobotDeviceStatusChanged(complete);
}

void StatusCache::handlePowerStatus(const features::system_resource::PowerStatus& status)
{
    updateDeviceStatus([&](pilot_deck::RobotDeviceStatusInfo& record) -> uint32_t {
        record.powerStatus = status;
        return 1;
    });
}

void StatusCache::handleSystemResource(const robot_platforms::detail::objects::SystemResourceInfo& info)
{
    updateDeviceStatus([&](pilot_deck::RobotDeviceStatusInfo& record) -> uint32_t {
        // The record carries whole degrees, the device status tenths.
        record.boardTemperature = info.board_temperature * 10;
        // Without a power-status request this record stands in for it, battery level aside.
        if (table_.isSupported(UpdateInfoItem::PowerStatus))
            return 2;
        auto& power = record.powerStatus;
        power.isCharging = info.is_charging;
        power.isDCConnected = info.dcin_connected;
        power.dockingStatus = info.on_dock ? features::system_resource::DockingStatus::on_dock
                                           : features::system_resource::DockingStatus::not_on_dock;
        // Claims the power part as well, since no power reply will supply bit 1 here; without it
        // the parts would stop at 6 and no device status would be signalled.
        return 2 | 1;
    });
}

void StatusCache::handleLocalizationQuality(const int& quality)
{
    updateDeviceStatus([&](pilot_deck::RobotDeviceStatusInfo& record) -> uint32_t {
        record.localizationQuality = quality;
        return 4;
    });
}

} // namespace vemo::robot_platforms::kairon::ctrl
