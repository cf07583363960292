// The robot operations of the user interface and the plug-ins: motion, maps,
// artifacts, points of interest and system settings, each one client request.
#include "controller/kdk_controller_impl.h"

#include "actions/move_action.h"
#include "actions/sweep_move_action.h"
#include "host_api/controller/ready_within.h"
#include "core/direction.h"
#include "core/lidar_auto_tweak.h"
#include "core/location.h"
#include "core/rotation.h"
#include "core/sensor_mask.h"
#include "core/visual_tag_pose.h"
#include "features/artifact_provider/rectangle_area.h"
#include "features/motion_planner/action_options.h"
#include "features/motion_planner/move_options.h"
#include "features/motion_planner/path.h"
#include "features/sweep_motion_options.h"
#include "features/system_resource/kairon_private_config.h"
#include "features/system_resource/lidar_extrinsic_calibration_data.h"
#include "features/statistics_provider/statistics_option.h"
#include "features/system_resource/operation_audit_log.h"
#include "robot_platforms/detail/objects/move_action_info.h"

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using Client = robot_platforms::detail::KaironAsyncClient;
using MoveRecord = pilot_deck::RobotAsyncRequestPromiseResult<actions::MoveAction>;
using SweepRecord = pilot_deck::RobotAsyncRequestPromiseResult<actions::SweepMoveAction>;
using FlagRecord = pilot_deck::RobotAsyncRequestPromiseResult<bool>;
using DoneRecord = pilot_deck::RobotAsyncRequestPromiseResult<void>;
namespace motion = features::motion_planner;
namespace system_resource = features::system_resource;

} // namespace

// The pattern for most operations here: call gets the client method and then its arguments, and
// the type in angle brackets is what the future yields. While the controller is not running the
// future comes back empty, so test valid() before waiting on it.
KdkControllerImpl::RequestFuture<actions::MoveAction> KdkControllerImpl::moveTo(const std::vector<Location>& points,
                                                                               const MoveOptions& options)
{
    return requests_.call<MoveRecord>(&Client::moveTo, points, options);
}

// The client also wants move options; the interface offers none here, so default ones go along.
KdkControllerImpl::RequestFuture<actions::MoveAction> KdkControllerImpl::moveBy(const core::Direction& direction)
{
    return requests_.call<MoveRecord>(&Client::moveBy, direction, MoveOptions{});
}

// Default move options here too; theta goes through unchanged, without being brought into a range.
KdkControllerImpl::RequestFuture<actions::MoveAction> KdkControllerImpl::moveByTheta(float theta)
{
    return requests_.call<MoveRecord>(&Client::moveByTheta, theta, MoveOptions{});
}

// Rotations take options of their own type, not MoveOptions; the defaults are used. The argument
// is the orientation to end at, whereas rotate takes the turn itself.
KdkControllerImpl::RequestFuture<actions::MoveAction> KdkControllerImpl::rotateTo(const core::Rotation& orientation)
{
    return requests_.call<MoveRecord>(&Client::rotateTo, orientation, motion::RotateActionOptions{});
}

KdkControllerImpl::RequestFuture<actions::MoveAction> KdkControllerImpl::rotate(const core::Rotation& rotation)
{
    return requests_.call<MoveRecord>(&Client::rotate, rotation, motion::RotateActionOptions{});
}

KdkControllerImpl::RequestFuture<actions::MoveAction> KdkControllerImpl::backHome()
{
    return requests_.call<MoveRecord>(&Client::backHome);
}

// The answer may hold no usable action even when the request succeeded, so callers check
// checkActionValid() on the result, as cancelCurrentAction does.
KdkControllerImpl::RequestFuture<actions::MoveAction> KdkControllerImpl::getCurrentAction()
{
    return requests_.call<MoveRecord>(&Client::getCurrentAction);
}

// Works in two steps: asks the robot for its current action, then cancels through the action that
// came back. Blocks the caller for up to 1000 ms, so not for the IO thread, on which the reply has
// to arrive. An answer after 1200 ms, say, comes too late: the method has returned and the action
// goes on. Failures derived from the two caught types are logged and not thrown.
void KdkControllerImpl::cancelCurrentAction()
{
    try {
        const auto current = getCurrentAction();
        // Not running: waiting on the empty future fails, and that is logged below.
        if (!readyWithin(current, std::chrono::milliseconds(1000)))
            return;
        // The future is ready by now, so this does not block, but it throws if the request ended
        // in an exception.
        const MoveRecord record = current.get();
        // The result counts only with errorCode 0, so that is tested first; an action that is not
        // valid must not be told to cancel.
        if (record.errorCode == 0 && record.result.checkActionValid())
            record.result.cancel();
    } catch (const system::detail::ExceptionBase& e) {
        // Has its own branch because its text comes from message() and not from what().
        log_.error("failed to cancel current action: %s", e.message().c_str());
    } catch (const std::exception& e) {
        log_.error("failed to cancel current action: %s", e.what());
    }
}

// Sweeps yield a SweepRecord: the same record type as for moves, but with a SweepMoveAction
// inside.
KdkControllerImpl::RequestFuture<actions::SweepMoveAction> KdkControllerImpl::startRegionSweep(
    const features::SweepMotionOptions& options)
{
    return requests_.call<SweepRecord>(&Client::startRegionSweep, options);
}

// Sends no options at all, in contrast to startRegionSweep.
KdkControllerImpl::RequestFuture<actions::SweepMoveAction> KdkControllerImpl::startSweep()
{
    return requests_.call<SweepRecord>(&Client::startSweep);
}

KdkControllerImpl::RequestFuture<actions::SweepMoveAction> KdkControllerImpl::sweepSpot(const Location& point)
{
    return requests_.call<SweepRecord>(&Client::sweepSpot, point);
}

KdkControllerImpl::RequestFuture<actions::SweepMoveAction> KdkControllerImpl::startFollowPathSweep(const Path& path)
{
    return requests_.call<SweepRecord>(&Client::startFollowPathSweep, path);
}

// The future yields the bare list, so there is no errorCode to look at.
KdkControllerImpl::Future<std::vector<std::string>> KdkControllerImpl::enumSupportedMotionStrategies()
{
    return requests_.call<std::vector<std::string>>(&Client::enumSupportedMotionStrategies);
}

// Area and options come from the caller unchanged; no default is filled in here.
KdkControllerImpl::RequestFuture<actions::MoveAction> KdkControllerImpl::recoverLocalization(
    const RectangleF& area, const motion::RecoverLocalizationOptions& options)
{
    return requests_.call<MoveRecord>(&Client::recoverLocalization, area, options);
}

// The caller cannot choose options for the elevator moves; this and leaveElevator each send the
// defaults of their own option type.
KdkControllerImpl::RequestFuture<actions::MoveAction> KdkControllerImpl::enterElevator(const std::string& elevatorId)
{
    return requests_.call<MoveRecord>(&Client::enterElevator, elevatorId, motion::EnterElevatorActionOptions{});
}

KdkControllerImpl::RequestFuture<actions::MoveAction> KdkControllerImpl::leaveElevator(const std::string& elevatorId,
                                                                                      const Location& target)
{
    return requests_.call<MoveRecord>(&Client::leaveElevator, elevatorId, target, motion::LeaveElevatorActionOptions{});
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::setMapUpdate(bool enable, MapKind kind)
{
    // Polling follows what the caller asked for and is switched before the request goes out,
    // without waiting for the robot's answer. For other kinds it stays as it is:
    // setMapUpdate(false, MapKind::Explorer) does not stop Uwb polling.
    if (kind == MapKind::Uwb)
        setUwbMapPolling(enable);
    return requests_.call<FlagRecord>(&Client::setMapUpdate, enable, kind);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::setMapLocalization(bool enable)
{
    return requests_.call<FlagRecord>(&Client::setMapLocalization, enable);
}

// Uses send instead of call because the reply has to reach a handler as well as the future. The
// caller gets its record; onMapCleared gets the plain flag and schedules the synchronisation.
KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::clearMap(MapKind kind)
{
    // Captures kind by reference, so this lambda is good just for the length of the call and must
    // not be kept.
    return requests_.send<FlagRecord, bool>(
        [&](Client& client, robot_platforms::detail::KaironCallback<bool> done) {
            // done is moved in, since the one request is its only use.
            client.clearMap(kind, std::move(done));
        },
        gated<bool>([this](const bool& cleared) { onMapCleared(cleared); }));
}

// A clearing that the robot refused leaves its map as it was, so there is nothing to fetch again.
// After a success the full synchronisation is put off by syncAfterMapCleared.
void KdkControllerImpl::onMapCleared(const bool& cleared)
{
    if (cleared)
        requestFullMapSyncAfter(options_.syncAfterMapCleared);
}

// Type and kind are both needed; the answer is a bare rectangle without an error code.
KdkControllerImpl::Future<KdkControllerImpl::RectangleF> KdkControllerImpl::getKnownArea(MapType type, MapKind kind)
{
    return requests_.call<RectangleF>(&Client::getKnownArea, type, kind);
}

KdkControllerImpl::Future<std::vector<KdkControllerImpl::MapKind>> KdkControllerImpl::getMapKinds()
{
    return requests_.call<std::vector<MapKind>>(&Client::getMapKinds);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::setPose(const Pose& pose)
{
    return requests_.call<FlagRecord>(&Client::setPose, pose);
}

// Map type, map kind and the last flag are fixed here, since the interface gives the caller no say
// in them. For a map of another type or kind use setMapData, which passes them through but sends
// no pose.
KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::setMapAndPose(const Pose& pose, const Map& map)
{
    return requests_.call<FlagRecord>(&Client::setMapAndPose, pose, map, MapType::Bitmap, MapKind::Explorer, false);
}

// Sends the values as they come; whether type and kind fit the map is not checked here.
KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::setMapData(const Map& map, MapType type, MapKind kind,
                                                                     bool partially)
{
    return requests_.call<FlagRecord>(&Client::setMapData, map, type, kind, partially);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::setHomePose(const Pose& pose)
{
    return requests_.call<FlagRecord>(&Client::setHomePose, pose);
}

// The list goes out as given, an empty one included.
KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::setHomeDocks(const std::vector<PoseEntry>& docks)
{
    return requests_.call<FlagRecord>(&Client::setHomeDocks, docks);
}

// The optional is part of the answer: a ready future may still hold no pose.
KdkControllerImpl::Future<boost::optional<core::VisualTagPose>> KdkControllerImpl::getTagPose()
{
    return requests_.call<boost::optional<core::VisualTagPose>>(&Client::getTagPose);
}

// The client takes the usage first, the interface takes it last, so the arguments change places
// here and in the other line operations with two arguments.
KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::addLine(const Line& line, ArtifactUsage usage)
{
    return requests_.call<FlagRecord>(&Client::addLine, usage, line);
}

// One request for the whole list, where calling addLine in a loop would send one for each line.
KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::addLines(const std::vector<Line>& lines, ArtifactUsage usage)
{
    return requests_.call<FlagRecord>(&Client::addLines, usage, lines);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::moveLine(const Line& line, ArtifactUsage usage)
{
    return requests_.call<FlagRecord>(&Client::moveLine, usage, line);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::moveLines(const std::vector<Line>& lines,
                                                                    ArtifactUsage usage)
{
    return requests_.call<FlagRecord>(&Client::moveLines, usage, lines);
}

// The id is looked up together with the usage, so the caller must name the usage the line belongs
// to.
KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::removeLineById(uint32_t id, ArtifactUsage usage)
{
    return requests_.call<FlagRecord>(&Client::removeLineById, usage, id);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::clearLines(ArtifactUsage usage)
{
    return requests_.call<FlagRecord>(&Client::clearLines, usage);
}

// Reading yields the bare list; the operations that change areas yield a FlagRecord with an error
// code.
KdkControllerImpl::Future<std::vector<KdkControllerImpl::RectangleArea>> KdkControllerImpl::getRectangleAreas(
    ArtifactUsage usage)
{
    return requests_.call<std::vector<RectangleArea>>(&Client::getRectangleAreas, usage);
}

// Here interface and client agree on the order, usage first, so nothing changes places.
KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::addRectangleArea(ArtifactUsage usage,
                                                                           const RectangleArea& area)
{
    return requests_.call<FlagRecord>(&Client::addRectangleArea, usage, area);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::editRectangleArea(ArtifactUsage usage,
                                                                            const RectangleArea& area)
{
    return requests_.call<FlagRecord>(&Client::editRectangleArea, usage, area);
}

// All ids travel in one request with one flag as the answer, so the flag does not tell which of
// several ids failed.
KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::removeRectangleAreaByIds(ArtifactUsage usage,
                                                                                   const std::vector<uint32_t>& ids)
{
    return requests_.call<FlagRecord>(&Client::removeRectangleAreaByIds, usage, ids);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::clearRectangleAreas(ArtifactUsage usage)
{
    return requests_.call<FlagRecord>(&Client::clearRectangleAreas, usage);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::setPois(const PoseEntryMap& pois)
{
    return requests_.call<FlagRecord>(&Client::setPois, pois);
}

// The caller supplies just name and metadata. The entry in the future is the one from the reply,
// so take the pose from there.
KdkControllerImpl::Future<KdkControllerImpl::PoseEntry> KdkControllerImpl::addPoiOnCurrentPose(
    const std::string& name, const Metadata& metadata)
{
    return requests_.call<PoseEntry>(&Client::addPoiOnCurrentPose, name, metadata);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::addPoi(const PoseEntry& poi)
{
    return requests_.call<FlagRecord>(&Client::addPoi, poi);
}

// Sends the whole entry, so fields the caller wants to keep must be filled in too.
KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::editPoi(const PoseEntry& poi)
{
    return requests_.call<FlagRecord>(&Client::editPoi, poi);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::erasePoi(const std::string& name)
{
    return requests_.call<FlagRecord>(&Client::erasePoi, name);
}

KdkControllerImpl::RequestFuture<bool> KdkControllerImpl::clearPois()
{
    return requests_.call<FlagRecord>(&Client::clearPois);
}

// Yields the bytes as they arrive; nothing is decoded here.
KdkControllerImpl::Future<std::vector<uint8_t>> KdkControllerImpl::getCameraImage(core::CameraType camera)
{
    return requests_.call<std::vector<uint8_t>>(&Client::getCameraImage, camera);
}

// Asks for a plain bool, not a FlagRecord, so the caller sees no error code.
KdkControllerImpl::Future<bool> KdkControllerImpl::adjustPois()
{
    return requests_.call<bool>(&Client::adjustPois);
}

// A DoneRecord says how the request ended. It carries no calibration result.
KdkControllerImpl::RequestFuture<void> KdkControllerImpl::startCalibration(system_resource::CalibrationType type)
{
    return requests_.call<DoneRecord>(&Client::startCalibration, type);
}

// Neither the name nor the value is checked here before it is sent.
KdkControllerImpl::Future<bool> KdkControllerImpl::setSystemParameter(const std::string& param,
                                                                      const std::string& value)
{
    return requests_.call<bool>(&Client::setSystemParameter, param, value);
}

KdkControllerImpl::Future<std::string> KdkControllerImpl::getSystemParameter(const std::string& param)
{
    return requests_.call<std::string>(&Client::getSystemParameter, param);
}

// The value in the future is the answer to the request to begin, not the outcome of the tweak.
KdkControllerImpl::Future<core::LidarAutoTweakRequestResult> KdkControllerImpl::beginLidarAutoTweak()
{
    return requests_.call<core::LidarAutoTweakRequestResult>(&Client::beginLidarAutoTweak);
}

KdkControllerImpl::Future<core::LidarAutoTweakStatus> KdkControllerImpl::getLidarAutoTweakStatus()
{
    return requests_.call<core::LidarAutoTweakStatus>(&Client::getLidarAutoTweakStatus);
}

KdkControllerImpl::Future<bool> KdkControllerImpl::acceptLidarTweakResult()
{
    return requests_.call<bool>(&Client::acceptLidarTweakResult);
}

// Yields a DoneRecord, like cancelLidarTweak, while acceptLidarTweakResult yields a plain bool:
// code that handles the three together has to treat them differently.
KdkControllerImpl::RequestFuture<void> KdkControllerImpl::resetLidarTweakResult()
{
    return requests_.call<DoneRecord>(&Client::resetLidarTweakResult);
}

KdkControllerImpl::RequestFuture<void> KdkControllerImpl::cancelLidarTweak()
{
    return requests_.call<DoneRecord>(&Client::cancelLidarTweak);
}

KdkControllerImpl::RequestFuture<void> KdkControllerImpl::lidarExtrinsicCalibrationStart()
{
    return requests_.call<DoneRecord>(&Client::lidarExtrinsicCalibrationStart);
}

// The counterpart to the start call: that one reports just how its request ended, this one brings
// the data.
KdkControllerImpl::Future<system_resource::LidarExtrinsicCalibrationData>
KdkControllerImpl::lidarExtrinsicCalibrationDone()
{
    return requests_.call<system_resource::LidarExtrinsicCalibrationData>(&Client::lidarExtrinsicCalibrationDone);
}

// The JSON is sent as given, without a check of its keys.
KdkControllerImpl::Future<bool> KdkControllerImpl::updateRobotConfig(const Json::Value& config)
{
    return requests_.call<bool>(&Client::updateRobotConfig, config);
}

KdkControllerImpl::Future<bool> KdkControllerImpl::setPrivateConfig(const system_resource::KaironPrivateConfig& config)
{
    return requests_.call<bool>(&Client::setPrivateConfig, config);
}

KdkControllerImpl::Future<system_resource::KaironPrivateConfig> KdkControllerImpl::getPrivateConfig(
    system_resource::PrivateConfigType type)
{
    return requests_.call<system_resource::KaironPrivateConfig>(&Client::getPrivateConfig, type);
}

// The whole vector goes out in one request and gets one answer.
KdkControllerImpl::Future<bool> KdkControllerImpl::setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>& data)
{
    return requests_.call<bool>(&Client::setSensorsMaskCtrlData, data);
}

KdkControllerImpl::Future<std::vector<system_resource::OperationAuditLog>> KdkControllerImpl::getOperationAuditLogs()
{
    return requests_.call<std::vector<system_resource::OperationAuditLog>>(&Client::getOperationAuditLogs);
}

// Waits on the caller's thread for up to options_.requestWait and must therefore stay off the IO
// thread that delivers the reply. The result 0.0 is ambiguous: it is returned when no request
// could be sent, and also when the robot reports zero. Too slow an answer throws instead.
double KdkControllerImpl::getStatistics()
{
    const auto statistics =
        requests_.call<Json::Value>(&Client::getStatistics, features::statistics_provider::StatisticsOption(1));
    // Tested first because waiting on an empty future throws.
    if (!statistics.valid())
        return 0.0;
    if (!readyWithin(statistics, options_.requestWait))
        throw ConnectionTimeOutException("connection timeout");
    // The JSON must hold something that converts to a number: a null gives 0.0, while an object or
    // an array makes asDouble throw.
    return statistics.get().asDouble();
}

} // namespace vemo::robot_platforms::kairon::ctrl
