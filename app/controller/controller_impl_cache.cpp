// The cached robot state and the result handlers of the polled items. Each
// handler runs on the robot client's IO thread; it changes its value under the
// value's own lock and announces the change after the lock is released, so no
// receiving slot runs under a controller lock.
#include "controller/controller_impl.h"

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
#include "system/util/logger.h"

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using features::location_provider::MapKind;
using features::location_provider::MapType;

const system::util::Logger& classLog()
{
    // A function-local static is built on the first call, and the language makes that first call
    // thread-safe, so handlers on the IO thread and callers of refreshJson can share it.
    static const system::util::Logger log("vemo.robot_platforms.kairon.ctrl.ControllerImpl");
    return log;
}

// Compares all six components exactly, with no tolerance: a pose that moved by the smallest
// representable step counts as changed. A NaN component is unequal even to itself, so such a pose
// is announced on each reply.
bool samePose(const core::Pose& a, const core::Pose& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.yaw == b.yaw && a.pitch == b.pitch && a.roll == b.roll;
}

// Compares the JSON forms, so each field that toJson writes takes part in the comparison and a
// field it leaves out does not.
bool sameEntry(const core::PoseEntry& a, const core::PoseEntry& b)
{
    return core::toJson(a) == core::toJson(b);
}

// The length of the robot's home dock, as the dock records carry it (single precision).
const double homeDockLength = 0.46f;

} // namespace

// The range test has to come first, as it guards the table access. It also makes a table that is
// not yet built, with size zero, answer false for each index.
bool ControllerImpl::isUpdateInfoSupported(int32_t index) const
{
    return index >= 0 && index < static_cast<int32_t>(updateInfo_.size()) && updateInfo_[index]->supported();
}

bool ControllerImpl::isUwbMapSupported() const
{
    return isUpdateInfoSupported(static_cast<int32_t>(UpdateInfoItem::UwbMap));
}

bool ControllerImpl::isVirtualTrackSupported() const
{
    return isUpdateInfoSupported(static_cast<int32_t>(UpdateInfoItem::VirtualTrack));
}

bool ControllerImpl::isRobotTrackSupported() const
{
    return isUpdateInfoSupported(static_cast<int32_t>(UpdateInfoItem::RobotTrack));
}

bool ControllerImpl::isRectangleAreaMapSupported() const
{
    return isUpdateInfoSupported(static_cast<int32_t>(UpdateInfoItem::RectangleAreaMap));
}

bool ControllerImpl::isLoopClosureSupported() const
{
    return isUpdateInfoSupported(static_cast<int32_t>(UpdateInfoItem::LoopClosureFlag));
}

void ControllerImpl::setRegionSweepMark()
{
    regionSweepMark_ = true;
}

// The cached getters copy the value out under its lock, so the caller holds a snapshot that later
// replies do not alter.
uint32_t ControllerImpl::getCtrlFlags() const
{
    std::lock_guard<std::recursive_mutex> lock(ctrlFlagsMutex_);
    return ctrlFlags_;
}

void ControllerImpl::getCachedBinaryConfig(Json::Value& config) const
{
    std::lock_guard<std::recursive_mutex> lock(binaryConfigMutex_);
    config = binaryConfig_;
}

void ControllerImpl::getCachedRobotConfig(Json::Value& config) const
{
    std::lock_guard<std::recursive_mutex> lock(robotConfigMutex_);
    config = robotConfig_;
}

void ControllerImpl::getCachedRobotFeaturesInfo(Json::Value& info) const
{
    std::lock_guard<std::recursive_mutex> lock(featuresMutex_);
    info = robotFeaturesInfo_;
}

void ControllerImpl::getCachedImpactSensorsInfo(std::vector<features::impact_sensor::ImpactSensorInfo>& sensors) const
{
    std::lock_guard<std::recursive_mutex> lock(impactSensorsMutex_);
    // With no sensor list received yet the caller's vector is emptied, so it cannot keep entries
    // from an earlier use.
    if (impactSensors_)
        sensors = *impactSensors_;
    else
        sensors.clear();
}

void ControllerImpl::getCachedPose(Pose& pose) const
{
    std::lock_guard<std::recursive_mutex> lock(poseMutex_);
    pose = pose_;
}

// Swaps the cached pose under the lock and compares the two copies afterwards. The signal carries
// both old and new pose, so a receiver need not call getCachedPose, which may already return a
// later one.
void ControllerImpl::handleRobotPose(const Pose& pose)
{
    Pose previous;
    {
        std::lock_guard<std::recursive_mutex> lock(poseMutex_);
        previous = pose_;
        pose_ = pose;
    }
    if (!samePose(previous, pose))
        emit signalAgent_.signalRobotPoseChanged(previous, pose);
}

// Sets or clears one bit of the shared flag word. With flags 5, turning on flag 2 gives 7; turning
// off flag 4 then gives 3. Several polled items feed this method, each with its own bit, so the
// read, the change and the write must stay under one lock.
void ControllerImpl::handleCtrlFlag(bool value, uint32_t flag)
{
    uint32_t previous = 0;
    uint32_t next = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(ctrlFlagsMutex_);
        previous = ctrlFlags_;
        // A reply that repeats the known state ends here, so neither the map interval is set again
        // nor a signal sent. The interval therefore changes only when the mapping bit really
        // flips.
        if (value == ((previous & flag) != 0))
            return;
        next = value ? (previous | flag) : (previous & ~flag);
        ctrlFlags_ = next;
        // Map windows: five a second while mapping, one a second otherwise.
        if (flag == mapping)
            pollIntervals_.set("map", value ? 200 : 1000);
    }
    emit signalAgent_.signalCtrlFlagsChanged(previous, next);
}

// Parses before taking the lock, so readers of the cached config never wait for the parser.
void ControllerImpl::handleRobotConfig(const std::string& text)
{
    Json::Value config;
    std::string errors;
    if (!system::util::parseJsonText(text, config, &errors)) {
        classLog().error("failed to parse robot config: %s", errors.c_str());
        // Unparsable text is treated as a null config and replaces the cached one. A second bad
        // reply in a row then compares equal and is not announced again.
        config = Json::Value();
    }
    {
        std::lock_guard<std::recursive_mutex> lock(robotConfigMutex_);
        if (config == robotConfig_)
            return;
        robotConfig_ = config;
    }
    emit signalAgent_.signalRobotConfigChanged(config);
}

// Builds a dock description from the bare pose, adding the fixed length and name, and treats an
// empty optional as no dock. The signal is sent when a dock appears, disappears or moves; two
// empty states or two equal docks stay silent.
void ControllerImpl::handleHomePose(const boost::optional<Pose>& pose)
{
    const boost::optional<core::HomeDesc> previous = homeDockDesc_;
    if (pose)
        homeDockDesc_ = core::HomeDesc{*pose, homeDockLength, "home_dock"};
    else
        homeDockDesc_.reset();
    if (!previous && !homeDockDesc_)
        return;
    // Both optionals must be tested before they are dereferenced. If just one is set, the
    // condition fails and the appearance or loss of the dock is announced.
    if (previous && homeDockDesc_ && previous->length == homeDockDesc_->length &&
        samePose(previous->pose, homeDockDesc_->pose))
        return;
    emit signalAgent_.signalHomeDockDescChanged(previous, homeDockDesc_);
}

void ControllerImpl::handleHomeDocks(const std::vector<PoseEntry>& docks)
{
    // The old list is moved out before the new one is stored, so it can still be compared and sent
    // with the signal without another copy.
    std::vector<PoseEntry> previous = std::move(homeDocks_);
    homeDocks_ = docks;
    // Whole entries: a renamed dock is a change the user interface shows.
    const bool changed = previous.size() != docks.size() ||
                         !std::equal(previous.begin(), previous.end(), docks.begin(), sameEntry);
    if (changed)
        emit signalAgent_.signalHomeDocksChanged(previous, docks);
}

// Checks that the reply has the type its kind calls for before announcing it. A mismatch for the
// maker kinds or the rectangle area kind switches the polled item off instead of passing a wrong
// map to the receivers.
void ControllerImpl::handleMap(const Map& map, MapKind kind, bool partial)
{
    // An empty reply is no data yet, not a robot without the map.
    if (map.isNull())
        return;
    if ((kind == MapKind::Kind50 || kind == MapKind::Maker) && map.getMapType() != MapType::ImageFeatures) {
        // Both maker kinds act on the one MakerMap item, the table entry whose requests ask for
        // image features.
        updateInfo_[static_cast<int32_t>(UpdateInfoItem::MakerMap)]->switchOff();
        return;
    }
    if (kind == MapKind::RectangleArea && map.getMapType() != MapType::RectangleArea) {
        updateInfo_[static_cast<int32_t>(UpdateInfoItem::RectangleAreaMap)]->switchOff();
        return;
    }
    emit signalAgent_.signalMapUpdated(map.getMapType(), kind, map, partial);
}

void ControllerImpl::handleLaserScan(const features::system_resource::LaserScan& scan)
{
    if (scan.isNull())
        return;
    // A scan without its own pose is paired with the last cached robot pose, so receivers get a
    // pose in either case. That pose may be slightly older or newer than the scan.
    Pose pose;
    if (scan.getHasPose())
        pose = scan.getPose();
    else
        getCachedPose(pose);
    emit signalAgent_.signalLaserScanChanged(scan, pose);
}

// Keeps the index of the last track point received, which requestRobotTrack sends with the next
// request. Starting from -1, ten points give index 9. A later reply of three points gives 9 + 3 -
// 1 = 11, as its first point is counted as the one already known. An empty reply leaves the index
// where it was.
void ControllerImpl::handleRobotTrack(const Path& path)
{
    const int32_t count = path.isNull() ? 0 : static_cast<int32_t>(path.getPoints().size());
    const int32_t previous = robotTrackIndex_;
    if (previous == -1)
        robotTrackIndex_ = count - 1;
    else if (count != 0)
        robotTrackIndex_ = previous + count - 1;
    // The signal carries the index from before this reply, which tells receivers where the new
    // points join the track they hold.
    emit signalAgent_.signalPastPathChanged(previous, path);
}

void ControllerImpl::handleImpactSensorsInfo(const std::vector<features::impact_sensor::ImpactSensorInfo>& sensors)
{
    // The copy is made outside the lock, which then covers just a pointer assignment. The cache
    // and the receivers share this one list; it is const because none of them may change it.
    const auto shared = std::make_shared<const std::vector<features::impact_sensor::ImpactSensorInfo>>(sensors);
    {
        std::lock_guard<std::recursive_mutex> lock(impactSensorsMutex_);
        impactSensors_ = shared;
    }
    emit signalAgent_.signalImpactSensorsInfoChanged(shared);
}

void ControllerImpl::handleImpactSensorValues(
    const std::map<int32_t, features::impact_sensor::ImpactSensorValue>& values)
{
    emit signalAgent_.signalImpactSensorsValuesChanged(
        std::make_shared<std::map<int32_t, features::impact_sensor::ImpactSensorValue>>(values));
}

void ControllerImpl::handleSensorsBriefInfo(const std::vector<core::DisabledSensorMaskData>& info)
{
    emit signalAgent_.signalSensorsBriefInfoChanged(std::make_shared<const std::vector<core::DisabledSensorMaskData>>(info));
}

void ControllerImpl::handleBaseHealthInfo(const features::system_resource::BaseHealthInfo& health)
{
    emit signalAgent_.signalBaseHealthInfoChanged(std::make_shared<const features::system_resource::BaseHealthInfo>(health));
}

void ControllerImpl::handleVirtualWalls(const std::vector<Line>& lines)
{
    emit signalAgent_.signalVirtualWallChanged(std::make_shared<std::vector<Line>>(lines));
}

void ControllerImpl::handleVirtualTracks(const std::vector<Line>& lines)
{
    emit signalAgent_.signalVirtualTrackChanged(std::make_shared<std::vector<Line>>(lines));
}

void ControllerImpl::handlePois(const PoseEntryMap& pois)
{
    emit signalAgent_.signalPOIsUpdate(pois);
}

// Collects one device status from three separate replies. The callback fills its part of the
// record under the lock and returns the bits it covered: 1 for power, 2 for system resource, 4 for
// localization quality. Only when all three are present, 7 in sum, is the record announced.
// Replies may come in any order, and a repeated part just overwrites the earlier value.
template <typename Write>
void ControllerImpl::updateDeviceStatus(Write&& write)
{
    std::shared_ptr<pilot_deck::RobotDeviceStatusInfo> complete;
    {
        std::lock_guard<std::recursive_mutex> lock(deviceStatusMutex_);
        deviceStatusParts_ |= write(*deviceStatus_);
        if (deviceStatusParts_ != 7)
            return;
        complete = deviceStatus_;
        // The finished record goes to the receivers, so collecting continues in a fresh copy;
        // writing on in the same object would change it under their eyes. The copy keeps the old
        // values, but the cleared bits make each part arrive again before the next announcement.
        deviceStatus_ = std::make_shared<pilot_deck::RobotDeviceStatusInfo>(*complete);
        deviceStatusParts_ = 0;
    }
    emit signalAgent_.signalRobotDeviceStatusChanged(complete);
}

void ControllerImpl::handlePowerStatus(const features::system_resource::PowerStatus& status)
{
    updateDeviceStatus([&](pilot_deck::RobotDeviceStatusInfo& record) -> uint32_t {
        record.powerStatus = status;
        return 1;
    });
}

// Runs its callback while updateDeviceStatus holds the device status lock. A board temperature of
// 45 is stored as 450.
void ControllerImpl::handleSystemResource(const robot_platforms::detail::objects::SystemResourceInfo& info)
{
    updateDeviceStatus([&](pilot_deck::RobotDeviceStatusInfo& record) -> uint32_t {
        // The record carries whole degrees, the device status tenths.
        record.boardTemperature = info.board_temperature * 10;
        // Without a power-status request this record stands in for it, battery level aside.
        if (isUpdateInfoSupported(static_cast<int32_t>(UpdateInfoItem::PowerStatus)))
            return 2;
        auto& power = record.powerStatus;
        power.isCharging = info.is_charging;
        power.isDCConnected = info.dcin_connected;
        power.dockingStatus = info.on_dock ? features::system_resource::DockingStatus::on_dock
                                           : features::system_resource::DockingStatus::not_on_dock;
        // Covers the power part as well, so a robot without the power request still completes the
        // record: 3 from here and 4 from the localization quality make 7.
        return 2 | 1;
    });
}

void ControllerImpl::handleLocalizationQuality(const int& quality)
{
    updateDeviceStatus([&](pilot_deck::RobotDeviceStatusInfo& record) -> uint32_t {
        record.localizationQuality = quality;
        return 4;
    });
}

// Waits for a text reply, parses it and stores the result in the given cache field. The target is
// overwritten in each case: a missing, late, failed or unparsable reply leaves null there and
// returns false. The message must be a format with one string placeholder for the parser's error.
bool ControllerImpl::refreshJson(const Future<std::string>& text, std::recursive_mutex& mutex, Json::Value& target,
                                 const char* parseMessage)
{
    Json::Value value;
    bool parsed = false;
    try {
        if (text.valid() && readyWhileRunning(text, options_.deviceInfoWait)) {
            std::string errors;
            parsed = system::util::parseJsonText(text.get(), value, &errors);
            if (!parsed) {
                classLog().error(parseMessage, errors.c_str());
                value = Json::Value();
            }
        }
    } catch (const UnsupportedCommandException& e) {
        // A command the robot does not support is logged as a warning, while the other failures
        // are logged as errors.
        classLog().warn("UnsupportedCommandException: %s.", e.fullText().c_str());
    } catch (const system::detail::ExceptionBase& e) {
        classLog().error("ExceptionBase: %s.", e.fullText().c_str());
    } catch (const std::exception& e) {
        classLog().error("std exception: %s.", e.what());
    }
    // The lock is taken only now, after the wait and the parsing, so the cached getters are not
    // blocked while the robot's reply is outstanding.
    std::lock_guard<std::recursive_mutex> lock(mutex);
    target = value;
    return parsed;
}

bool ControllerImpl::refreshBinaryConfig()
{
    return refreshJson(getBinaryConfig(), binaryConfigMutex_, binaryConfig_, "failed to parse binary config: %s");
}

bool ControllerImpl::refreshRobotFeaturesInfo()
{
    return refreshJson(getRobotFeaturesInfo(), featuresMutex_, robotFeaturesInfo_,
                       "failed to parse json string of robot features info: %s");
}

} // namespace vemo::robot_platforms::kairon::ctrl
