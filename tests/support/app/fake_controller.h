// A robot controller for tests of the robot manager and its users: each
// connect attempt is answered from the script its factory hands out, a lost
// connection is announced with loseConnection, and calls are counted. Any
// thread; the disconnection signal is emitted on the thread that ends the
// connection.
#pragma once

#include "actions/move_action.h"
#include "actions/sweep_move_action.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/nrvn_robot_controller_signal_agent.h"
#include "host_api/controller/robot_diagnosis_proxy.h"
#include "core/direction.h"
#include "core/lidar_auto_tweak.h"
#include "core/location.h"
#include "core/rotation.h"
#include "core/sensor_mask.h"
#include "core/visual_tag_pose.h"
#include "features/artifact_provider/rectangle_area.h"
#include "features/location_provider/map.h"
#include "features/motion_planner/action_options.h"
#include "features/motion_planner/move_options.h"
#include "features/system_resource/device_info.h"
#include "features/system_resource/kairon_private_config.h"
#include "features/system_resource/lidar_extrinsic_calibration_data.h"
#include "features/system_resource/operation_audit_log.h"
#include "features/system_resource/power_status.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"
#include "robot_platforms/detail/objects/system_resource_info.h"

#include <boost/optional.hpp>
#include <boost/thread/future.hpp>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

// How one connect attempt ends.
struct ConnectScript {
    // Any other code counts as a refusal: isConnected is false once the attempt is answered.
    // disconnect uses code 1 for an attempt it cuts short, so a test that must tell the two apart
    // should script another code or look at the message.
    int code = 0;  // 0: connected
    // Reaches the caller beside the code, on success as well as on refusal.
    std::string message;
    // Shown by getCachedDeviceInfo and sent with the disconnection signal. It is taken over when
    // the attempt is answered, even by a refusal.
    std::string robotId = "SN-1";
    // Unanswered until answerHeld, or until the controller is disconnected.
    bool hold = false;
};

// An attempt is waiting while pending_ is set, and a connection is up while connected_ is true.
// For example, a script with hold set and code 0 leaves isConnected false after asyncConnect;
// answerHeld makes it true and the future ready; loseConnection makes it false and emits the
// signal with "SN-1"; a disconnect after that emits nothing but brings disconnectCount to 1. Apart
// from the connection, the system parameters and a few counters, the interface gives fixed
// answers.
class FakeController : public robot_platforms::kairon::ctrl::Controller {
public:
    // Gives the script of each attempt, from the attempt's address and port.
    using Attempts = std::function<ConnectScript(const std::string& address, int port)>;
    // Runs at the start of every disconnect; may block it.
    using DisconnectHook = std::function<void()>;

    // Either function may be empty. Without attempts, a connect fails with code 1 and "no script";
    // without a hook, disconnect goes straight on. They run on the thread that calls asyncConnect
    // or disconnect, so what they capture must be usable from there and stay valid as long as the
    // controller is in use.
    FakeController(Attempts attempts, DisconnectHook onDisconnect);

    // The connection ends as if the robot went away.
    void loseConnection();
    // Answers a held attempt with its script.
    void answerHeld();
    // What getPlatformClient hands out; none by default.
    void setPlatformClient(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client);
    // Counts calls of disconnect, those through close included, whether or not a connection was
    // up. Connections ended by loseConnection do not count.
    int disconnectCount() const;

    // How reads of a system parameter are answered: a value, or a failed
    // request when none. An unscripted parameter is never answered.
    void scriptSystemParameter(const std::string& param, boost::optional<std::string> value);
    // Writes of that parameter fail.
    void refuseSystemParameterWrites(const std::string& param);
    // Every write, as "param=value".
    std::vector<std::string> systemParameterWrites() const;
    // Needs no lock because the counter is atomic, unlike the other counts.
    int fullMapSyncCount() const { return fullMapSyncs_.load(); }
    int pollIntervalsCount() const;

    // Stays false while a first attempt is held, and turns true only with an answer of code 0.
    bool isConnected() const override;
    IRobotDiagnosisProxy& getDiagnosisProxy() override { return proxy_; }
    // The real proxy, which nothing updates: tests attach a client and call update.
    RobotDiagnosisProxy& diagnosisProxy() { return proxy_; }
    // Points to a member: the controller keeps ownership, and the pointer is good only as long as
    // the controller lives. Listeners for the disconnection signal connect to this object.
    NrvnRobotControllerSignalAgent* getSignalAgent() override { return &agent_; }
    // Sets no interval; the call is only counted, so that a test can see it was made.
    void setPollIntervals() override;
    // The future is ready on return unless the script holds the attempt. host must not be null,
    // since it is made into a std::string.
    boost::shared_future<AsyncConnectResult> asyncConnect(const char* host, int port) override;
    void disconnect() override;
    // Stays 0 whatever is passed to setHealthStatus, so a test cannot produce a health fault
    // through these calls.
    uint32_t getHealthStatus() const override { return 0; }
    void setHealthStatus(uint32_t, bool) override {}
    void clearHealthStatus(uint32_t) override {}
    std::string getSdkVersionString() const override { return {}; }
    // A default-made future has no state: valid() is false, and get throws instead of waiting.
    // This differs from the read of an unscripted system parameter, whose future is valid but
    // stays pending, so a test of a timeout needs the parameter and not one of these.
    boost::shared_future<robot_platforms::detail::objects::KaironKdkVersionInfo> getKdkVersion() override
    {
        return {};
    }
    boost::shared_future<features::system_resource::DeviceInfo> getDeviceInfo() override { return {}; }
    // Fills in host, port and robotId and leaves the other fields as the caller passed them. Host
    // and port change when an attempt starts, robotId only when it is answered, so during a held
    // attempt the id is still the previous one, or empty at first. All three outlast a disconnect.
    void getCachedDeviceInfo(robot_platforms::kairon::ctrl::ControllerDeviceInfo& info) override;
    // Hands out the pointer last given to setPlatformClient, so callers must be ready for null
    // until a test sets one.
    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> getPlatformClient() override;

    // The robot is never asked: every request gives an empty future, as from a
    // controller that is not running.
    RequestFuture<actions::MoveAction> moveToLocation(const Location&, const MoveOptions&) override { return {}; }
    RequestFuture<actions::MoveAction> moveTo(const std::vector<Location>&, const MoveOptions&) override { return {}; }
    RequestFuture<actions::MoveAction> moveBy(const core::Direction&) override { return {}; }
    RequestFuture<actions::MoveAction> moveByTheta(float) override { return {}; }
    RequestFuture<actions::MoveAction> rotateTo(const core::Rotation&) override { return {}; }
    RequestFuture<actions::MoveAction> rotate(const core::Rotation&) override { return {}; }
    RequestFuture<actions::MoveAction> backHome() override { return {}; }
    RequestFuture<actions::MoveAction> getCurrentAction() override { return {}; }
    // Has nothing to cancel, since the move requests above start no action.
    void cancelCurrentAction() override {}
    RequestFuture<actions::SweepMoveAction> startRegionSweep(const features::SweepMotionOptions&) override { return {}; }
    RequestFuture<actions::SweepMoveAction> startSweep() override { return {}; }
    RequestFuture<actions::SweepMoveAction> sweepSpot(const Location&) override { return {}; }
    RequestFuture<actions::SweepMoveAction> startFollowPathSweep(const Path&) override { return {}; }
    Future<std::vector<std::string>> enumSupportedMotionStrategies() override { return {}; }
    RequestFuture<actions::MoveAction> recoverLocalization(
        const RectangleF&, const features::motion_planner::RecoverLocalizationOptions&) override
    {
        return {};
    }
    RequestFuture<bool> setMapLocalization(bool) override { return {}; }
    Future<RectangleF> getKnownArea(MapType, MapKind) override { return {}; }
    Future<Map> getMap(MapType, RectangleF, MapKind) override { return {}; }
    Future<std::vector<MapKind>> getMapKinds() override { return {}; }
    Future<Pose> getPose() override { return {}; }
    Future<boost::optional<Pose>> getHomePose() override { return {}; }
    RequestFuture<bool> setPose(const Pose&) override { return {}; }
    RequestFuture<bool> setMapAndPose(const Pose&, const Map&) override { return {}; }
    RequestFuture<bool> setMapData(const Map&, MapType, MapKind, bool) override { return {}; }
    RequestFuture<bool> setHomePose(const Pose&) override { return {}; }
    RequestFuture<bool> setHomeDocks(const std::vector<PoseEntry>&) override { return {}; }
    Future<boost::optional<core::VisualTagPose>> getTagPose() override { return {}; }
    RequestFuture<bool> addLine(const Line&, ArtifactUsage) override { return {}; }
    RequestFuture<bool> addLines(const std::vector<Line>&, ArtifactUsage) override { return {}; }
    RequestFuture<bool> moveLine(const Line&, ArtifactUsage) override { return {}; }
    RequestFuture<bool> moveLines(const std::vector<Line>&, ArtifactUsage) override { return {}; }
    RequestFuture<bool> removeLineById(uint32_t, ArtifactUsage) override { return {}; }
    RequestFuture<bool> clearLines(ArtifactUsage) override { return {}; }
    Future<std::vector<Line>> getLines(ArtifactUsage) override { return {}; }
    Future<std::vector<RectangleArea>> getRectangleAreas(ArtifactUsage) override { return {}; }
    RequestFuture<bool> addRectangleArea(ArtifactUsage, const RectangleArea&) override { return {}; }
    RequestFuture<bool> editRectangleArea(ArtifactUsage, const RectangleArea&) override { return {}; }
    RequestFuture<bool> removeRectangleAreaByIds(ArtifactUsage, const std::vector<uint32_t>&) override { return {}; }
    RequestFuture<bool> clearRectangleAreas(ArtifactUsage) override { return {}; }
    Future<PoseEntryMap> getPois() override { return {}; }
    RequestFuture<bool> setPois(const PoseEntryMap&) override { return {}; }
    Future<PoseEntry> addPoiOnCurrentPose(const std::string&, const Metadata&) override { return {}; }
    RequestFuture<bool> addPoi(const PoseEntry&) override { return {}; }
    RequestFuture<bool> editPoi(const PoseEntry&) override { return {}; }
    RequestFuture<bool> erasePoi(const std::string&) override { return {}; }
    RequestFuture<bool> clearPois() override { return {}; }
    Future<std::vector<uint8_t>> getCameraImage(core::CameraType) override { return {}; }
    Future<bool> adjustPois() override { return {}; }
    Future<Path> getRobotTrack(int) override { return {}; }
    RequestFuture<void> startCalibration(features::system_resource::CalibrationType) override { return {}; }
    // Answered from the scripted parameters; writes are recorded.
    Future<bool> setSystemParameter(const std::string& param, const std::string& value) override;
    // Does not look at the connection, and neither does the write: parameters are answered even
    // before the first asyncConnect.
    Future<std::string> getSystemParameter(const std::string& param) override;
    Future<core::LidarAutoTweakRequestResult> beginLidarAutoTweak() override { return {}; }
    Future<core::LidarAutoTweakStatus> getLidarAutoTweakStatus() override { return {}; }
    Future<bool> acceptLidarTweakResult() override { return {}; }
    RequestFuture<void> resetLidarTweakResult() override { return {}; }
    RequestFuture<void> cancelLidarTweak() override { return {}; }
    RequestFuture<void> lidarExtrinsicCalibrationStart() override { return {}; }
    Future<features::system_resource::LidarExtrinsicCalibrationData> lidarExtrinsicCalibrationDone() override
    {
        return {};
    }
    Future<std::string> getRobotConfig() override { return {}; }
    Future<bool> updateRobotConfig(const Json::Value&) override { return {}; }
    Future<bool> setPrivateConfig(const features::system_resource::KaironPrivateConfig&) override { return {}; }
    Future<features::system_resource::KaironPrivateConfig> getPrivateConfig(
        features::system_resource::PrivateConfigType) override
    {
        return {};
    }
    Future<bool> setSensorsMaskCtrlData(const std::vector<core::SensorMaskCtrlData>&) override { return {}; }
    Future<std::vector<core::SensorBriefInfo>> getSensorsBriefInfo() override { return {}; }
    Future<std::vector<features::system_resource::OperationAuditLog>> getOperationAuditLogs() override { return {}; }
    double getStatistics() override { return 0.0; }
    RequestFuture<actions::MoveAction> enterElevator(const std::string&) override { return {}; }
    RequestFuture<actions::MoveAction> leaveElevator(const std::string&, const Location&) override { return {}; }
    // True even when isConnected is false, so code that tests only this goes on to the requests
    // above and meets their empty futures.
    bool isAvailable() const override { return true; }
    // Counts as a disconnect in full: it runs the hook, answers a held attempt, raises
    // disconnectCount and may emit the signal.
    void close() override { disconnect(); }
    Future<std::string> getBinaryConfig() override { return {}; }
    Future<std::string> getRobotFeaturesInfo() override { return {}; }
    Future<features::system_resource::LaserScan> getLaserScan() override { return {}; }
    Future<std::vector<features::impact_sensor::ImpactSensorInfo>> getImpactSensors() override { return {}; }
    Future<std::map<int32_t, features::impact_sensor::ImpactSensorValue>> getImpactSensorValues() override
    {
        return {};
    }
    RequestFuture<bool> setLoopClosure(bool) override { return {}; }
    Future<std::vector<PoseEntry>> getHomeDocks() override { return {}; }
    Future<PoseEntry> registerHomeDock(const Metadata&) override { return {}; }
    Future<PoseEntry> addHomeDock(const PoseEntry&) override { return {}; }
    RequestFuture<bool> editHomeDock(const PoseEntry&) override { return {}; }
    RequestFuture<bool> eraseHomeDock(const PoseEntry&) override { return {}; }
    RequestFuture<bool> clearHomeDocks() override { return {}; }
    Future<bool> getMapUpdate(MapKind) override { return {}; }
    Future<bool> getMapLocalization() override { return {}; }
    Future<bool> getLoopClosure() override { return {}; }
    Future<robot_platforms::detail::objects::SystemResourceInfo> getSystemResource() override { return {}; }
    Future<features::system_resource::PowerStatus> getPowerStatus() override { return {}; }
    Future<bool> getBatteryIsCharging() override { return {}; }
    Future<bool> getDcIsConnected() override { return {}; }
    Future<int> getBatteryPercentage() override { return {}; }
    Future<features::system_resource::BaseHealthInfo> getRobotHealth() override { return {}; }
    Future<int> getLocalizationQuality() override { return {}; }
    RequestFuture<void> clearRobotHealth(int) override { return {}; }
    RequestFuture<bool> setMapUpdate(bool, MapKind) override { return {}; }
    RequestFuture<bool> clearMap(MapKind) override { return {}; }

    // Nothing is polled: every item counts as supported, nothing is cached.
    bool isUwbMapSupported() const override { return true; }
    // With these checks true, code under test takes the path for a robot that has the feature,
    // while the matching requests still return empty futures.
    bool isVirtualTrackSupported() const override { return true; }
    bool isRobotTrackSupported() const override { return true; }
    bool isRectangleAreaMapSupported() const override { return true; }
    bool isLoopClosureSupported() const override { return true; }
    void setRegionSweepMark() override {}
    // Only counted. The pending flag below stays false, so a caller that waits for the sync to
    // finish does not hang.
    void requestFullMapSync() override { ++fullMapSyncs_; }
    bool isFullMapSyncPending() const override { return false; }
    uint32_t getCtrlFlags() const override { return 0; }
    void setUwbMapPolling(bool) override {}
    // The cached getters overwrite the caller's object instead of leaving it alone, so an old
    // value cannot pass for a cached one. An empty Json::Value is JSON null, not an empty object.
    void getCachedBinaryConfig(Json::Value& config) const override { config = Json::Value(); }
    void getCachedRobotConfig(Json::Value& config) const override { config = Json::Value(); }
    void getCachedRobotFeaturesInfo(Json::Value& info) const override { info = Json::Value(); }
    void getCachedImpactSensorsInfo(std::vector<features::impact_sensor::ImpactSensorInfo>& sensors) const override
    {
        sensors.clear();
    }
    void getCachedPose(Pose& pose) const override { pose = Pose(); }
    void pauseStatusUpdate() override {}
    void resumeStatusUpdate() override {}
    // Stays false after pauseStatusUpdate too, because pausing and resuming keep no state.
    bool isStatusUpdatePaused() const override { return false; }

private:
    // Emits the disconnection when a connection was up; under no lock.
    void endConnection();

    // The two functions are const and set only by the constructor, so they can be read without
    // mutex_. They must also be called without it, since they may block or call the controller.
    const Attempts attempts_;
    const DisconnectHook onDisconnect_;
    RobotDiagnosisProxy proxy_;
    // Emitted on the thread that ends the connection. With Qt's automatic connections, a receiver
    // living on that thread runs inside the emit, and one living elsewhere gets the signal through
    // its event loop.
    NrvnRobotControllerSignalAgent agent_;

    // Guards the fields below except the atomic fullMapSyncs_; mutable so that const getters can
    // lock it. It is not recursive, so code holding it must not call a method that locks, nor
    // emit.
    mutable std::mutex mutex_;
    // Set from the code when an attempt is answered, and cleared by endConnection. A later refused
    // attempt clears it as well, without a signal.
    bool connected_ = false;
    std::string host_;
    int port_ = 0;
    std::string robotId_;
    // The script of the latest attempt. Only answerHeld reads it, and only while pending_ is set.
    ConnectScript held_;
    // Set exactly while an attempt is unanswered. A promise takes one value only, so each place
    // that answers it must also reset it under the same lock.
    std::unique_ptr<boost::promise<AsyncConnectResult>> pending_;
    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client_;
    int disconnects_ = 0;
    // Has three cases per name: no entry leaves reads pending, an entry holding none makes them
    // throw, and an entry with a text returns it. An empty text is a value, not a failure.
    std::map<std::string, boost::optional<std::string>> parameters_;
    // Names are only added, so a refusal lasts as long as the controller. Reads of the same
    // parameter are not affected.
    std::set<std::string> refusedWrites_;
    // In call order, with repeated and refused writes kept.
    std::vector<std::string> writes_;
    // Keeps unanswered reads pending.
    std::vector<boost::promise<std::string>> unanswered_;
    int pollIntervals_ = 0;
    // Atomic because its increment and its getter are written inline without mutex_.
    std::atomic<int> fullMapSyncs_{0};
};

} // namespace vemo::kairon::pilot_deck::test
