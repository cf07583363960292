// The one interface through which the rest of the program reaches a connected
// robot. One controller serves one robot; holders keep it by shared pointer.
// Every operation may be called from any thread and returns at once unless it
// says it blocks. A future becomes ready on the robot client's IO thread with
// the value or the SDK exception of the failure; while the controller is not
// running nothing is sent and the future is empty (test valid() before waiting).
#pragma once

#include "host_api/controller/i_robot_diagnosis_proxy.h"
#include "host_api/controller/robot_async_request_promise_result.h"
#include "robot_platforms/detail/kairon_client_types.h"

#include <boost/thread/future.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vemo::actions {
class MoveAction;
class SweepMoveAction;
}

namespace vemo::kairon::pilot_deck {

class IRobotController {
public:
    template <typename T>
    using Future = boost::shared_future<T>;
    // Operations that change the robot or start an action.
    template <typename X>
    using RequestFuture = boost::shared_future<RobotAsyncRequestPromiseResult<X>>;

    using Pose = core::Pose;
    using Location = core::Location;
    using PoseEntry = core::PoseEntry;
    // By name.
    using PoseEntryMap = std::map<std::string, core::PoseEntry>;
    using Line = core::Line;
    using RectangleF = core::RectangleF;
    using Metadata = core::Metadata;
    using Map = features::location_provider::Map;
    using MapType = features::location_provider::MapType;
    using MapKind = features::location_provider::MapKind;
    using MoveOptions = features::motion_planner::MoveOptions;
    using Path = features::motion_planner::Path;
    using ArtifactUsage = features::artifact_provider::ArtifactUsage;
    using RectangleArea = features::artifact_provider::RectangleArea;

    // Neither disconnects nor waits: the owner disconnects first.
    virtual ~IRobotController() = default;

    // True exactly while connected and initialised.
    virtual bool isConnected() const = 0;
    // The controller's own proxy, the same object for the controller's whole life.
    virtual IRobotDiagnosisProxy& getDiagnosisProxy() = 0;
    // Whether the polled item is still asked for: false once the robot of this
    // connection answered that it does not support it.
    virtual bool isUwbMapSupported() const = 0;
    virtual bool isVirtualTrackSupported() const = 0;
    virtual bool isRobotTrackSupported() const = 0;

    // Motion. The result carries the action started, bound to the connection's client.
    virtual RequestFuture<actions::MoveAction> moveToLocation(const Location& target, const MoveOptions& options) = 0;
    virtual RequestFuture<actions::MoveAction> moveTo(const std::vector<Location>& points,
                                                      const MoveOptions& options) = 0;
    virtual RequestFuture<actions::MoveAction> moveBy(const core::Direction& direction) = 0;
    // theta: heading, radians.
    virtual RequestFuture<actions::MoveAction> moveByTheta(float theta) = 0;
    virtual RequestFuture<actions::MoveAction> rotateTo(const core::Rotation& orientation) = 0;
    virtual RequestFuture<actions::MoveAction> rotate(const core::Rotation& rotation) = 0;
    virtual RequestFuture<actions::MoveAction> backHome() = 0;
    // Possibly an empty action when the robot runs none.
    virtual RequestFuture<actions::MoveAction> getCurrentAction() = 0;
    // Blocks up to 1 s for the current action, then while the robot cancels it
    // (up to the action's request wait); failures are logged, never thrown.
    virtual void cancelCurrentAction() = 0;
    virtual Future<std::vector<std::string>> enumSupportedMotionStrategies() = 0;
    virtual RequestFuture<actions::MoveAction> recoverLocalization(
        const RectangleF& area, const features::motion_planner::RecoverLocalizationOptions& options) = 0;

    // Maps and pose.
    // For the UWB map it also decides, even while not running, whether the
    // status thread polls that map.
    virtual RequestFuture<bool> setMapUpdate(bool enable, MapKind kind) = 0;
    virtual RequestFuture<bool> setMapLocalization(bool enable) = 0;
    // A confirmed clearing makes the status thread fetch the whole known map
    // again 1.5 s later; the future does not wait for that.
    virtual RequestFuture<bool> clearMap(MapKind kind) = 0;
    virtual Future<RectangleF> getKnownArea(MapType type, MapKind kind) = 0;
    virtual Future<Map> getMap(MapType type, RectangleF area, MapKind kind) = 0;
    virtual Future<std::vector<MapKind>> getMapKinds() = 0;
    virtual Future<Pose> getPose() = 0;
    virtual Future<boost::optional<Pose>> getHomePose() = 0;
    virtual RequestFuture<bool> setPose(const Pose& pose) = 0;
    // Always the whole explorer bitmap.
    virtual RequestFuture<bool> setMapAndPose(const Pose& pose, const Map& map) = 0;
    virtual RequestFuture<bool> setMapData(const Map& map, MapType type, MapKind kind, bool partially) = 0;
    virtual RequestFuture<bool> setHomePose(const Pose& pose) = 0;
    virtual RequestFuture<bool> setHomeDocks(const std::vector<PoseEntry>& docks) = 0;
    virtual Future<boost::optional<core::VisualTagPose>> getTagPose() = 0;

    // Lines and rectangle areas; the usage goes to the robot as given.
    virtual RequestFuture<bool> addLine(const Line& line, ArtifactUsage usage) = 0;
    virtual RequestFuture<bool> addLines(const std::vector<Line>& lines, ArtifactUsage usage) = 0;
    virtual RequestFuture<bool> moveLine(const Line& line, ArtifactUsage usage) = 0;
    virtual RequestFuture<bool> moveLines(const std::vector<Line>& lines, ArtifactUsage usage) = 0;
    virtual RequestFuture<bool> removeLineById(uint32_t id, ArtifactUsage usage) = 0;
    virtual RequestFuture<bool> clearLines(ArtifactUsage usage) = 0;
    virtual Future<std::vector<Line>> getLines(ArtifactUsage usage) = 0;
    virtual Future<std::vector<RectangleArea>> getRectangleAreas(ArtifactUsage usage) = 0;
    virtual RequestFuture<bool> addRectangleArea(ArtifactUsage usage, const RectangleArea& area) = 0;
    virtual RequestFuture<bool> editRectangleArea(ArtifactUsage usage, const RectangleArea& area) = 0;
    virtual RequestFuture<bool> removeRectangleAreaByIds(ArtifactUsage usage, const std::vector<uint32_t>& ids) = 0;
    virtual RequestFuture<bool> clearRectangleAreas(ArtifactUsage usage) = 0;

    // Points of interest, by name.
    virtual Future<PoseEntryMap> getPois() = 0;
    virtual RequestFuture<bool> setPois(const PoseEntryMap& pois) = 0;
    virtual Future<PoseEntry> addPoiOnCurrentPose(const std::string& name, const Metadata& metadata) = 0;
    virtual RequestFuture<bool> addPoi(const PoseEntry& poi) = 0;
    virtual RequestFuture<bool> editPoi(const PoseEntry& poi) = 0;
    virtual RequestFuture<bool> erasePoi(const std::string& name) = 0;
    virtual RequestFuture<bool> clearPois() = 0;
    virtual Future<std::vector<uint8_t>> getCameraImage(core::CameraType camera) = 0;
    virtual Future<bool> adjustPois() = 0;
    // Sweeps; the result carries the sweep started (an empty handle when the
    // robot started something else).
    virtual RequestFuture<actions::SweepMoveAction> startRegionSweep(const features::SweepMotionOptions& options) = 0;
    virtual RequestFuture<actions::SweepMoveAction> startSweep() = 0;
    virtual RequestFuture<actions::SweepMoveAction> sweepSpot(const Location& point) = 0;
    virtual RequestFuture<actions::SweepMoveAction> startFollowPathSweep(const Path& path) = 0;
    // count: how many track points are asked for.
    virtual Future<Path> getRobotTrack(int count) = 0;
    // Set by the coverage-area sweep before it starts; nothing reads it yet.
    virtual void setRegionSweepMark() = 0;

    // System and sensors.
    virtual RequestFuture<void> startCalibration(features::system_resource::CalibrationType type) = 0;
    virtual Future<bool> setSystemParameter(const std::string& param, const std::string& value) = 0;
    virtual Future<std::string> getSystemParameter(const std::string& param) = 0;
    virtual Future<core::LidarAutoTweakRequestResult> beginLidarAutoTweak() = 0;
    virtual Future<core::LidarAutoTweakStatus> getLidarAutoTweakStatus() = 0;
    virtual Future<bool> acceptLidarTweakResult() = 0;
    virtual RequestFuture<void> resetLidarTweakResult() = 0;
    virtual RequestFuture<void> cancelLidarTweak() = 0;
    virtual RequestFuture<void> lidarExtrinsicCalibrationStart() = 0;
    virtual Future<features::system_resource::LidarExtrinsicCalibrationData> lidarExtrinsicCalibrationDone() = 0;
    // The configuration as JSON text.
    virtual Future<std::string> getRobotConfig() = 0;
    virtual Future<bool> updateRobotConfig(const Json::Value& config) = 0;
    virtual Future<bool> setPrivateConfig(const features::system_resource::KaironPrivateConfig& config) = 0;
    virtual Future<features::system_resource::KaironPrivateConfig> getPrivateConfig(
        features::system_resource::PrivateConfigType type) = 0;
    virtual Future<bool> setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>& data) = 0;
    virtual Future<std::vector<core::SensorBriefInfo>> getSensorsBriefInfo() = 0;
    virtual Future<std::vector<features::system_resource::OperationAuditLog>> getOperationAuditLogs() = 0;
    // Blocks up to the controller's request wait for the robot's statistics value;
    // 0.0 at once while not running. Throws the request's error, a
    // ConnectionTimeOutException at the deadline, or the JSON library's error
    // for a value that is not a number, a bool or null.
    virtual double getStatistics() = 0;

    // The status thread fetches the whole known map, in tiles, at its next map
    // step; pending until that has been done.
    virtual void requestFullMapSync() = 0;
    virtual bool isFullMapSyncPending() const = 0;
    virtual bool isRectangleAreaMapSupported() const = 0;

    // Elevators.
    virtual RequestFuture<actions::MoveAction> enterElevator(const std::string& elevatorId) = 0;
    virtual RequestFuture<actions::MoveAction> leaveElevator(const std::string& elevatorId,
                                                             const Location& target) = 0;
};

} // namespace vemo::kairon::pilot_deck
