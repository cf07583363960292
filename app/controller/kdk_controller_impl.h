// The robot controller of the program: every robot operation goes through the
// robot client of the current connection, which the client factory makes anew
// for each connect. The controller keeps the connection (client, address,
// diagnosis proxy, work thread) and answers its robot operations through its
// collaborators, which all send through its one request sender: motion, maps,
// artifacts, system settings, device requests and status requests.
// asyncConnect and disconnect run on the caller's thread (the connect thread,
// or whoever ends the connection); the connection steps run on the work
// thread; request completions on the robot client's IO thread.
#pragma once

#include "controller/artifact_operations.h"
#include "controller/controller_impl.h"
#include "controller/device_requests.h"
#include "controller/map_operations.h"
#include "controller/motion_operations.h"
#include "controller/robot_request_sender.h"
#include "controller/status_requests.h"
#include "controller/system_operations.h"
#include "host_api/controller/robot_diagnosis_proxy.h"
#include "system/util/logger.h"

#include <boost/shared_ptr.hpp>

#include <mutex>
#include <string>
#include <thread>

namespace vemo::robot_platforms::kairon::ctrl {

// Joins two jobs: the life of the connection, in the .cpp and the protected hooks, and the robot
// operations, which are passed on unchanged to the collaborator that owns the subject. Lock order
// matters: lifecycleMutex_ is held while the work thread is joined, and that thread takes
// clientMutex_ in connect and cleanup. So no code may take lifecycleMutex_ while it holds
// clientMutex_, and the work thread must not wait for lifecycleMutex_ at all.
class KdkControllerImpl : public ControllerImpl {
public:
    // Starts no thread and makes no client; both wait for asyncConnect. The base keeps the options
    // as options_, which the member initialisers already read.
    explicit KdkControllerImpl(ControllerOptions options);
    // Stops a work thread that is still running: a controller dropped without
    // disconnect must not leave its thread on a destroyed object.
    ~KdkControllerImpl() override;

    // Refers to a member, so the reference is good just as long as the controller. The object
    // stays the same across connects while the client behind it changes.
    pilot_deck::IRobotDiagnosisProxy& getDiagnosisProxy() override;
    // Says nothing about the connection: it is true before the first connect and after a
    // disconnect as well.
    bool isAvailable() const override;
    // The same as disconnect. Result handlers stay open, so asyncConnect may follow; they are
    // closed in the destructor.
    void close() override;
    // Replaces a connection that is still running and blocks until its work thread has ended; the
    // new connect then goes on behind the returned future. A null host is taken as an empty
    // string. Not to be called on the work thread, which would have to join itself.
    boost::shared_future<AsyncConnectResult> asyncConnect(const char* host, int port) override;
    // On return the work thread has ended, unless the caller is the work thread: then it has just
    // been told to stop. A second call finds no thread to join and does no harm.
    void disconnect() override;
    // Gives a copy of the pointer, so the client lives on for the caller even if cleanup drops it
    // meanwhile. Empty before the first connect and after cleanup, so test it before use.
    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> getPlatformClient() override;

    // For this and the operations below: a RequestFuture yields a record with an errorCode beside
    // the result, a plain Future yields the bare value. Callers of the first kind must look at
    // errorCode before they use the result.
    RequestFuture<actions::MoveAction> moveTo(const std::vector<Location>& points,
                                              const MoveOptions& options) override
    {
        return motion_.moveTo(points, options);
    }
    RequestFuture<actions::MoveAction> moveBy(const core::Direction& direction) override
    {
        return motion_.moveBy(direction);
    }
    RequestFuture<actions::MoveAction> moveByTheta(float theta) override { return motion_.moveByTheta(theta); }
    RequestFuture<actions::MoveAction> rotateTo(const core::Rotation& orientation) override
    {
        return motion_.rotateTo(orientation);
    }
    RequestFuture<actions::MoveAction> rotate(const core::Rotation& rotation) override
    {
        return motion_.rotate(rotation);
    }
    // Takes no target and no options; the caller follows the movement through the action in the
    // record.
    RequestFuture<actions::MoveAction> backHome() override { return motion_.backHome(); }
    RequestFuture<actions::MoveAction> getCurrentAction() override { return motion_.getCurrentAction(); }
    // The one motion operation without a future, so the caller does not learn from it whether an
    // action was stopped.
    void cancelCurrentAction() override { motion_.cancelCurrentAction(); }
    RequestFuture<actions::SweepMoveAction> startRegionSweep(const features::SweepMotionOptions& options) override
    {
        return motion_.startRegionSweep(options);
    }
    RequestFuture<actions::SweepMoveAction> startSweep() override { return motion_.startSweep(); }
    RequestFuture<actions::SweepMoveAction> sweepSpot(const Location& point) override
    {
        return motion_.sweepSpot(point);
    }
    RequestFuture<actions::SweepMoveAction> startFollowPathSweep(const Path& path) override
    {
        return motion_.startFollowPathSweep(path);
    }
    // Strategies come back as names in plain strings, without an error code beside them.
    Future<std::vector<std::string>> enumSupportedMotionStrategies() override
    {
        return motion_.enumSupportedMotionStrategies();
    }
    RequestFuture<actions::MoveAction> recoverLocalization(
        const RectangleF& area, const features::motion_planner::RecoverLocalizationOptions& options) override
    {
        return motion_.recoverLocalization(area, options);
    }
    RequestFuture<actions::MoveAction> enterElevator(const std::string& elevatorId) override
    {
        return motion_.enterElevator(elevatorId);
    }
    // Unlike enterElevator it also needs a target.
    RequestFuture<actions::MoveAction> leaveElevator(const std::string& elevatorId, const Location& target) override
    {
        return motion_.leaveElevator(elevatorId, target);
    }

    // The constructor hands mapOperations_ a hook to setUwbMapPolling, so polling can be switched
    // from there without that class knowing the controller.
    RequestFuture<bool> setMapUpdate(bool enable, MapKind kind) override
    {
        return mapOperations_.setMapUpdate(enable, kind);
    }
    RequestFuture<bool> setMapLocalization(bool enable) override { return mapOperations_.setMapLocalization(enable); }
    // The constructor also hands mapOperations_ the gated onMapCleared, through which a successful
    // clearing leads to a full map synchronisation. The gate matters because the reply may come
    // after the controller has gone.
    RequestFuture<bool> clearMap(MapKind kind) override { return mapOperations_.clearMap(kind); }
    Future<RectangleF> getKnownArea(MapType type, MapKind kind) override
    {
        return mapOperations_.getKnownArea(type, kind);
    }
    Future<std::vector<MapKind>> getMapKinds() override { return mapOperations_.getMapKinds(); }
    RequestFuture<bool> setPose(const Pose& pose) override { return mapOperations_.setPose(pose); }
    RequestFuture<bool> setMapAndPose(const Pose& pose, const Map& map) override
    {
        return mapOperations_.setMapAndPose(pose, map);
    }
    RequestFuture<bool> setMapData(const Map& map, MapType type, MapKind kind, bool partially) override
    {
        return mapOperations_.setMapData(map, type, kind, partially);
    }
    RequestFuture<bool> setHomePose(const Pose& pose) override { return mapOperations_.setHomePose(pose); }
    // Takes the whole list of docks; single docks are added, edited and erased through
    // deviceRequests_ further down.
    RequestFuture<bool> setHomeDocks(const std::vector<PoseEntry>& docks) override
    {
        return mapOperations_.setHomeDocks(docks);
    }
    // An empty optional is a proper answer without a pose, not a failed request.
    Future<boost::optional<core::VisualTagPose>> getTagPose() override { return mapOperations_.getTagPose(); }

    // For lines the usage comes last; for the rectangle areas below it comes first. Keep this in
    // mind when adding an operation of either kind.
    RequestFuture<bool> addLine(const Line& line, ArtifactUsage usage) override
    {
        return artifacts_.addLine(line, usage);
    }
    RequestFuture<bool> addLines(const std::vector<Line>& lines, ArtifactUsage usage) override
    {
        return artifacts_.addLines(lines, usage);
    }
    RequestFuture<bool> moveLine(const Line& line, ArtifactUsage usage) override
    {
        return artifacts_.moveLine(line, usage);
    }
    RequestFuture<bool> moveLines(const std::vector<Line>& lines, ArtifactUsage usage) override
    {
        return artifacts_.moveLines(lines, usage);
    }
    // Addressed by id alone, while moveLine takes a whole Line.
    RequestFuture<bool> removeLineById(uint32_t id, ArtifactUsage usage) override
    {
        return artifacts_.removeLineById(id, usage);
    }
    RequestFuture<bool> clearLines(ArtifactUsage usage) override { return artifacts_.clearLines(usage); }
    Future<std::vector<RectangleArea>> getRectangleAreas(ArtifactUsage usage) override
    {
        return artifacts_.getRectangleAreas(usage);
    }
    RequestFuture<bool> addRectangleArea(ArtifactUsage usage, const RectangleArea& area) override
    {
        return artifacts_.addRectangleArea(usage, area);
    }
    RequestFuture<bool> editRectangleArea(ArtifactUsage usage, const RectangleArea& area) override
    {
        return artifacts_.editRectangleArea(usage, area);
    }
    // Takes a list even for one area: to remove area 7, pass a vector holding just 7.
    RequestFuture<bool> removeRectangleAreaByIds(ArtifactUsage usage, const std::vector<uint32_t>& ids) override
    {
        return artifacts_.removeRectangleAreaByIds(usage, ids);
    }
    RequestFuture<bool> clearRectangleAreas(ArtifactUsage usage) override
    {
        return artifacts_.clearRectangleAreas(usage);
    }

    RequestFuture<bool> setPois(const PoseEntryMap& pois) override { return artifacts_.setPois(pois); }
    // The caller gives no pose; the finished entry comes back as the result.
    Future<PoseEntry> addPoiOnCurrentPose(const std::string& name, const Metadata& metadata) override
    {
        return artifacts_.addPoiOnCurrentPose(name, metadata);
    }
    RequestFuture<bool> addPoi(const PoseEntry& poi) override { return artifacts_.addPoi(poi); }
    RequestFuture<bool> editPoi(const PoseEntry& poi) override { return artifacts_.editPoi(poi); }
    // The name is the key here, whereas editPoi takes the whole entry.
    RequestFuture<bool> erasePoi(const std::string& name) override { return artifacts_.erasePoi(name); }
    RequestFuture<bool> clearPois() override { return artifacts_.clearPois(); }
    // Stands among the points of interest but belongs to system_, not to artifacts_.
    Future<std::vector<uint8_t>> getCameraImage(core::CameraType camera) override
    {
        return system_.getCameraImage(camera);
    }
    // Answers with a bare bool, unlike setPois, addPoi, editPoi, erasePoi and clearPois, which
    // give a record with an error code.
    Future<bool> adjustPois() override { return artifacts_.adjustPois(); }

    // A RequestFuture of void still tells how the request ended; it just has no value to carry.
    RequestFuture<void> startCalibration(features::system_resource::CalibrationType type) override
    {
        return system_.startCalibration(type);
    }
    // Both name and value travel as strings, so the caller does the conversion.
    Future<bool> setSystemParameter(const std::string& param, const std::string& value) override
    {
        return system_.setSystemParameter(param, value);
    }
    Future<std::string> getSystemParameter(const std::string& param) override
    {
        return system_.getSystemParameter(param);
    }
    // beginLidarAutoTweak answers with a request result of its own; how the tweak goes on is asked
    // for separately through getLidarAutoTweakStatus.
    Future<core::LidarAutoTweakRequestResult> beginLidarAutoTweak() override { return system_.beginLidarAutoTweak(); }
    Future<core::LidarAutoTweakStatus> getLidarAutoTweakStatus() override { return system_.getLidarAutoTweakStatus(); }
    Future<bool> acceptLidarTweakResult() override { return system_.acceptLidarTweakResult(); }
    RequestFuture<void> resetLidarTweakResult() override { return system_.resetLidarTweakResult(); }
    RequestFuture<void> cancelLidarTweak() override { return system_.cancelLidarTweak(); }
    RequestFuture<void> lidarExtrinsicCalibrationStart() override { return system_.lidarExtrinsicCalibrationStart(); }
    // The start call above has no value in its record; the calibration data come with this one.
    Future<features::system_resource::LidarExtrinsicCalibrationData> lidarExtrinsicCalibrationDone() override
    {
        return system_.lidarExtrinsicCalibrationDone();
    }
    Future<bool> updateRobotConfig(const Json::Value& config) override { return system_.updateRobotConfig(config); }
    Future<bool> setPrivateConfig(const features::system_resource::KaironPrivateConfig& config) override
    {
        return system_.setPrivateConfig(config);
    }
    // The type selects which private configuration is read, while setPrivateConfig takes no
    // separate type.
    Future<features::system_resource::KaironPrivateConfig> getPrivateConfig(
        features::system_resource::PrivateConfigType type) override
    {
        return system_.getPrivateConfig(type);
    }
    Future<bool> setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>& data) override
    {
        return system_.setSensorsMaskCtrlData(data);
    }
    Future<std::vector<features::system_resource::OperationAuditLog>> getOperationAuditLogs() override
    {
        return system_.getOperationAuditLogs();
    }
    // Returns a number and not a future, so the caller has to wait for the robot. For this kind of
    // wait the constructor gives system_ the limit options_.requestWait, which no other
    // collaborator gets.
    double getStatistics() override { return system_.getStatistics(); }

    // collectDeviceInfo also uses this during the connect and puts "Unknown" in place of a version
    // that does not arrive in time.
    Future<robot_platforms::detail::objects::KaironKdkVersionInfo> getKdkVersion() override
    {
        return deviceRequests_.getKdkVersion();
    }
    // Passes on the robot's own answer. The temporary id that collectDeviceInfo makes up for an
    // empty one does not show here.
    Future<features::system_resource::DeviceInfo> getDeviceInfo() override { return deviceRequests_.getDeviceInfo(); }
    Future<std::string> getBinaryConfig() override { return deviceRequests_.getBinaryConfig(); }
    Future<std::string> getRobotFeaturesInfo() override { return deviceRequests_.getRobotFeaturesInfo(); }
    RequestFuture<bool> setLoopClosure(bool enable) override { return deviceRequests_.setLoopClosure(enable); }
    Future<PoseEntry> registerHomeDock(const Metadata& metadata) override
    {
        return deviceRequests_.registerHomeDock(metadata);
    }
    Future<PoseEntry> addHomeDock(const PoseEntry& dock) override { return deviceRequests_.addHomeDock(dock); }
    RequestFuture<bool> editHomeDock(const PoseEntry& dock) override { return deviceRequests_.editHomeDock(dock); }
    // Takes the whole entry, unlike erasePoi, which needs just the name.
    RequestFuture<bool> eraseHomeDock(const PoseEntry& dock) override { return deviceRequests_.eraseHomeDock(dock); }
    RequestFuture<bool> clearHomeDocks() override { return deviceRequests_.clearHomeDocks(); }
    Future<bool> getBatteryIsCharging() override { return deviceRequests_.getBatteryIsCharging(); }
    Future<bool> getDcIsConnected() override { return deviceRequests_.getDcIsConnected(); }
    Future<int> getBatteryPercentage() override { return deviceRequests_.getBatteryPercentage(); }
    RequestFuture<void> clearRobotHealth(int errorId) override { return deviceRequests_.clearRobotHealth(errorId); }

    // The requestGet operations take a result handler besides returning a future. Completions run
    // on the client's IO thread, so a handler should return quickly and must not wait there for
    // another reply, which could not arrive meanwhile.
    Future<Pose> requestGetPose(const ResultHandler<Pose>& handler) override
    {
        return statusRequests_.requestGetPose(handler);
    }
    Future<std::string> requestGetRobotConfig(const ResultHandler<std::string>& handler) override
    {
        return statusRequests_.requestGetRobotConfig(handler);
    }
    // An empty optional stands for an answer without a home pose, so a handler must test it before
    // reading.
    Future<boost::optional<Pose>> requestGetHomePose(const ResultHandler<boost::optional<Pose>>& handler) override
    {
        return statusRequests_.requestGetHomePose(handler);
    }
    Future<std::vector<PoseEntry>> requestGetHomeDocks(const ResultHandler<std::vector<PoseEntry>>& handler) override
    {
        return statusRequests_.requestGetHomeDocks(handler);
    }
    // Asked per map kind, whereas the localization state below is a single one.
    Future<bool> requestGetMapUpdate(MapKind kind, const ResultHandler<bool>& handler) override
    {
        return statusRequests_.requestGetMapUpdate(kind, handler);
    }
    Future<bool> requestGetMapLocalization(const ResultHandler<bool>& handler) override
    {
        return statusRequests_.requestGetMapLocalization(handler);
    }
    Future<bool> requestGetLoopClosure(const ResultHandler<bool>& handler) override
    {
        return statusRequests_.requestGetLoopClosure(handler);
    }
    Future<Path> requestGetRobotTrack(int count, const ResultHandler<Path>& handler) override
    {
        return statusRequests_.requestGetRobotTrack(count, handler);
    }
    Future<features::system_resource::LaserScan> requestGetLaserScan(
        const ResultHandler<features::system_resource::LaserScan>& handler) override
    {
        return statusRequests_.requestGetLaserScan(handler);
    }
    Future<StatusRequests::ImpactSensorValues> requestGetImpactSensorValues(
        const ResultHandler<StatusRequests::ImpactSensorValues>& handler) override
    {
        return statusRequests_.requestGetImpactSensorValues(handler);
    }
    Future<std::vector<features::impact_sensor::ImpactSensorInfo>> requestGetImpactSensors(
        const ResultHandler<std::vector<features::impact_sensor::ImpactSensorInfo>>& handler) override
    {
        return statusRequests_.requestGetImpactSensors(handler);
    }
    Future<std::vector<core::SensorBriefInfo>> requestGetSensorsBriefInfo(
        const ResultHandler<std::vector<core::SensorBriefInfo>>& handler) override
    {
        return statusRequests_.requestGetSensorsBriefInfo(handler);
    }
    Future<features::system_resource::BaseHealthInfo> requestGetRobotHealth(
        const ResultHandler<features::system_resource::BaseHealthInfo>& handler) override
    {
        return statusRequests_.requestGetRobotHealth(handler);
    }
    Future<std::vector<Line>> requestGetLines(ArtifactUsage usage,
                                              const ResultHandler<std::vector<Line>>& handler) override
    {
        return statusRequests_.requestGetLines(usage, handler);
    }
    // The order is type, area, kind; getKnownArea takes type and kind and can supply a suitable
    // area.
    Future<Map> requestGetMapData(MapType type, const RectangleF& area, MapKind kind,
                                  const ResultHandler<Map>& handler) override
    {
        return statusRequests_.requestGetMapData(type, area, kind, handler);
    }
    Future<features::system_resource::PowerStatus> requestGetPowerStatus(
        const ResultHandler<features::system_resource::PowerStatus>& handler) override
    {
        return statusRequests_.requestGetPowerStatus(handler);
    }
    Future<robot_platforms::detail::objects::SystemResourceInfo> requestGetSystemResource(
        const ResultHandler<robot_platforms::detail::objects::SystemResourceInfo>& handler) override
    {
        return statusRequests_.requestGetSystemResource(handler);
    }
    Future<int> requestGetLocalizationQuality(const ResultHandler<int>& handler) override
    {
        return statusRequests_.requestGetLocalizationQuality(handler);
    }
    Future<PoseEntryMap> requestGetPois(const ResultHandler<PoseEntryMap>& handler) override
    {
        return statusRequests_.requestGetPois(handler);
    }

protected:
    // Makes a new client and publishes it before the connect begins. The future is completed by
    // the client's connect callback, so the caller has to wait for it.
    Future<pilot_deck::RobotAsyncRequestPromiseResult<void>> connect() override;
    // Hands the proxy the current client, so it belongs after connect; after cleanup it would pass
    // an empty pointer.
    void attachDiagnosisProxy() override;
    void updateDiagnosisProxy() override { diagnosisProxy_.update(); }
    // Sends two requests and blocks for their answers, so it needs a connected client. The robot
    // id in the result is not empty: a temporary one fills the gap.
    ControllerDeviceInfo collectDeviceInfo() override;
    // Fine without a client, for example when called twice: the disconnect is then left out.
    void cleanup() override;
    // False while there is no client. Keeps clientMutex_ during the call, so cleanup cannot take
    // the client away in between.
    bool heardOnlyOtherProtocol() const override;

private:
    // The clearing's result handler, on the IO thread: the synchronisation is
    // only scheduled, so no other reply of the connection waits for it.
    void onMapCleared(const bool& cleared);

    // Caller holds lifecycleMutex_.
    void stopWorkThread();

    // Set once and const, so threads may read the pointer without a lock. Declared before client_
    // and so destroyed after it.
    const std::shared_ptr<IRobotClientFactory> clientFactory_;
    // Replaced by connect and emptied by cleanup on the work thread, copied by any thread.
    mutable std::mutex clientMutex_;
    // Read and written under clientMutex_. Dropping it here need not end the client, since copies
    // from getPlatformClient may still be held.
    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client_;
    // Lives as long as the controller; cleanup resets it instead of replacing it, which keeps
    // references from getDiagnosisProxy good.
    pilot_deck::RobotDiagnosisProxy diagnosisProxy_;
    // Written only while no work thread runs.
    std::string host_;
    // Shares the rule of host_: asyncConnect writes it after the join and before the new thread
    // starts, so the work thread reads it without a lock.
    int32_t port_ = 0;

    // Declared before motion_, which receives it in the constructor. Members are initialised in
    // the order of declaration, not in that of the initialiser list.
    const system::util::Logger log_;
    // Every robot request goes out through it; the collaborators below send through it.
    const RobotRequestSender requests_;
    // This and the next five are built on requests_ and must stay below it: moved above, they
    // would be handed a sender not yet constructed, and would outlive it at the end.
    MotionOperations motion_;
    // Its two hooks capture this, so it must not outlive the controller.
    MapOperations mapOperations_;
    ArtifactOperations artifacts_;
    SystemOperations system_;
    DeviceRequests deviceRequests_;
    StatusRequests statusRequests_;
    // Serialises asyncConnect and disconnect, so the work thread is started and joined once.
    std::mutex lifecycleMutex_;
    // Must not be joinable when it is destroyed, or std::thread ends the program; the destructor
    // joins or detaches it first.
    std::thread workThread_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
