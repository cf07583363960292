// The core of a robot controller: the state of one connection at a time, the
// health word, the work thread that connects and initialises, sweeps stale
// requests every 300 ms and tears the connection down, and the signal agent.
// The connection steps and robot requests come from the concrete controller.
// Threads: callers of asyncConnect/disconnect, the work thread, the robot
// client's IO thread; flags and words are atomic, device information is locked.
#pragma once

#include "controller/async_task_base.h"
#include "controller/controller.h"
#include "controller/controller_state.h"
#include "controller/nrvn_robot_controller_signal_agent.h"
#include "controller/robot_async_request_promise_result.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {

class ControllerImpl : public Controller {
public:
    explicit ControllerImpl(ControllerOptions options);
    ~ControllerImpl() override;

    bool isConnected() const override;
    pilot_deck::NrvnRobotControllerSignalAgent* getSignalAgent() override;
    void setPollIntervals() override;
    uint32_t getHealthStatus() const override;
    void setHealthStatus(uint32_t bits, bool replace) override;
    void clearHealthStatus(uint32_t bits) override;
    std::string getSdkVersionString() const override;
    void getCachedDeviceInfo(ControllerDeviceInfo& info) override;

    ControllerState state() const { return state_; }

    // The getters of the status values: their request with no result handler.
    RequestFuture<actions::MoveAction> moveToLocation(const Location& target, const MoveOptions& options) override;
    Future<Map> getMap(MapType type, RectangleF area, MapKind kind) override;
    Future<Pose> getPose() override;
    Future<boost::optional<Pose>> getHomePose() override;
    Future<std::vector<Line>> getLines(ArtifactUsage usage) override;
    Future<PoseEntryMap> getPois() override;
    Future<Path> getRobotTrack(int count) override;
    Future<std::string> getRobotConfig() override;
    Future<std::vector<core::DisabledSensorMaskData>> getSensorsBriefInfo() override;
    Future<features::system_resource::LaserScan> getLaserScan() override;
    Future<std::vector<features::impact_sensor::ImpactSensorInfo>> getImpactSensors() override;
    Future<std::map<int32_t, features::impact_sensor::ImpactSensorValue>> getImpactSensorValues() override;
    Future<std::vector<PoseEntry>> getHomeDocks() override;
    Future<bool> getMapUpdate(MapKind kind) override;
    Future<bool> getMapLocalization() override;
    Future<bool> getLoopClosure() override;
    Future<robot_platforms::detail::objects::SystemResourceInfo> getSystemResource() override;
    Future<features::system_resource::PowerStatus> getPowerStatus() override;
    Future<features::system_resource::BaseHealthInfo> getRobotHealth() override;
    Future<int> getLocalizationQuality() override;

    // The status requests, one per polled value. The handler (may be empty)
    // takes the value on the robot client's IO thread before the future wakes;
    // the polling tasks pass their item's handler, the getters above none.
    template <typename T>
    using ResultHandler = std::function<void(const T&)>;
    virtual Future<Pose> requestGetPose(const ResultHandler<Pose>& handler) = 0;
    virtual Future<std::string> requestGetRobotConfig(const ResultHandler<std::string>& handler) = 0;
    virtual Future<boost::optional<Pose>> requestGetHomePose(const ResultHandler<boost::optional<Pose>>& handler) = 0;
    virtual Future<std::vector<PoseEntry>> requestGetHomeDocks(const ResultHandler<std::vector<PoseEntry>>& handler) = 0;
    virtual Future<bool> requestGetMapUpdate(MapKind kind, const ResultHandler<bool>& handler) = 0;
    virtual Future<bool> requestGetMapLocalization(const ResultHandler<bool>& handler) = 0;
    virtual Future<bool> requestGetLoopClosure(const ResultHandler<bool>& handler) = 0;
    virtual Future<Path> requestGetRobotTrack(int count, const ResultHandler<Path>& handler) = 0;
    virtual Future<features::system_resource::LaserScan> requestGetLaserScan(
        const ResultHandler<features::system_resource::LaserScan>& handler) = 0;
    virtual Future<std::map<int32_t, features::impact_sensor::ImpactSensorValue>> requestGetImpactSensorValues(
        const ResultHandler<std::map<int32_t, features::impact_sensor::ImpactSensorValue>>& handler) = 0;
    virtual Future<std::vector<features::impact_sensor::ImpactSensorInfo>> requestGetImpactSensors(
        const ResultHandler<std::vector<features::impact_sensor::ImpactSensorInfo>>& handler) = 0;
    virtual Future<std::vector<core::DisabledSensorMaskData>> requestGetSensorsBriefInfo(
        const ResultHandler<std::vector<core::DisabledSensorMaskData>>& handler) = 0;
    virtual Future<features::system_resource::BaseHealthInfo> requestGetRobotHealth(
        const ResultHandler<features::system_resource::BaseHealthInfo>& handler) = 0;
    virtual Future<std::vector<Line>> requestGetLines(ArtifactUsage usage,
                                                      const ResultHandler<std::vector<Line>>& handler) = 0;
    virtual Future<Map> requestGetMapData(MapType type, const RectangleF& area, MapKind kind,
                                          const ResultHandler<Map>& handler) = 0;
    virtual Future<features::system_resource::PowerStatus> requestGetPowerStatus(
        const ResultHandler<features::system_resource::PowerStatus>& handler) = 0;
    virtual Future<robot_platforms::detail::objects::SystemResourceInfo> requestGetSystemResource(
        const ResultHandler<robot_platforms::detail::objects::SystemResourceInfo>& handler) = 0;
    virtual Future<int> requestGetLocalizationQuality(const ResultHandler<int>& handler) = 0;
    virtual Future<PoseEntryMap> requestGetPois(const ResultHandler<PoseEntryMap>& handler) = 0;

protected:
    // Connection steps, called on the work thread in this order.
    // Opens a new client to the stored address; the future reports the outcome.
    virtual boost::shared_future<pilot_deck::RobotAsyncRequestPromiseResult<void>> connect() = 0;
    virtual void attachDiagnosisProxy() = 0;
    virtual ControllerDeviceInfo collectDeviceInfo() = 0;
    // Closes the connection; also after a failed attempt.
    virtual void cleanup() = 0;

    // Caller of asyncConnect, with no work thread running: sets running, clears
    // initialised, state connecting, and returns the new attempt's result.
    boost::shared_future<AsyncConnectResult> beginConnection();
    std::thread runWorkThread();
    // Clears running and wakes the work thread's sleeps.
    void stopRunning();
    // True on the work thread of this controller.
    bool onWorkThread() const;

    const ControllerOptions options_;
    std::atomic<bool> running_{false};
    // The polled items, one task each; the work thread sweeps them for stale requests.
    std::vector<std::shared_ptr<AsyncTaskBase>> updateInfo_;

private:
    void workThread();
    AsyncConnectResult connectAndInit();
    // Up to the connect deadline, as long as running stays set; throws the failure.
    void awaitConnection(const boost::shared_future<pilot_deck::RobotAsyncRequestPromiseResult<void>>& connected);
    // Sleeps up to period, or until done() holds after a wake.
    template <typename Done>
    void sleepUnless(std::chrono::milliseconds period, Done done);
    void wake();
    QString robotId() const;
    // After cleanup of an attempt or connection: sets the bits, clears running, ends the state.
    void finishDisconnected(uint32_t healthBits);

    std::atomic<bool> initialised_{false};
    std::atomic<ControllerState> state_{ControllerState::idle};
    std::atomic<uint32_t> healthStatus_{0};
    // Set before the work thread starts, fulfilled and dropped by it.
    std::shared_ptr<boost::promise<AsyncConnectResult>> connectPromise_;

    mutable std::recursive_mutex deviceInfoMutex_;
    ControllerDeviceInfo deviceInfo_;
    QString robotId_;

    std::mutex wakeMutex_;
    std::condition_variable wakeUp_;

    pilot_deck::NrvnRobotControllerSignalAgent signalAgent_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
