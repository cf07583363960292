// The core of a robot controller: the state of one connection at a time, the
// health word, and the work thread that connects and initialises, starts the
// status thread, sweeps stale requests every 300 ms and tears the connection
// down. It builds the polling table and owns its collaborators: the status
// cache (the robot state the replies' handlers keep), the map synchronisation
// and the status poller (the status thread). The connection steps and robot
// requests come from the concrete controller.
// Threads: callers of asyncConnect/disconnect, the work thread, the status
// thread, the robot client's IO thread (every result handler); flags and
// words are atomic, each cached value has its own lock, and no signal is
// emitted under a controller lock.
#pragma once

#include "actions/move_action.h"
#include "controller/async_task.h"
#include "controller/async_task_base.h"
#include "host_api/controller/controller.h"
#include "controller/controller_state.h"
#include "controller/handler_gate.h"
#include "controller/map_synchronisation.h"
#include "host_api/controller/nrvn_robot_controller_signal_agent.h"
#include "controller/poll_intervals.h"
#include "controller/ready_while.h"
#include "controller/answer_watch.h"
#include "controller/status_cache.h"
#include "controller/status_poller.h"
#include "controller/update_info_table.h"
#include "host_api/controller/robot_async_request_promise_result.h"
#include "host_api/controller/robot_device_status_info.h"
#include "controller/update_info_item.h"
#include "core/pose.h"
#include "core/rectangle.h"
#include "core/vector2f.h"
#include "system/util/i_time_provider.h"

#include <QString>

#include <boost/shared_ptr.hpp>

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

    bool isUwbMapSupported() const override;
    bool isVirtualTrackSupported() const override;
    bool isRobotTrackSupported() const override;
    bool isRectangleAreaMapSupported() const override;
    bool isLoopClosureSupported() const override;
    void setRegionSweepMark() override;
    void requestFullMapSync() override;
    bool isFullMapSyncPending() const override;
    uint32_t getCtrlFlags() const override;
    void setUwbMapPolling(bool enable) override;
    void getCachedBinaryConfig(Json::Value& config) const override;
    void getCachedRobotConfig(Json::Value& config) const override;
    void getCachedRobotFeaturesInfo(Json::Value& info) const override;
    void getCachedImpactSensorsInfo(std::vector<features::impact_sensor::ImpactSensorInfo>& sensors) const override;
    void getCachedPose(Pose& pose) const override;
    void pauseStatusUpdate() override;
    void resumeStatusUpdate() override;
    bool isStatusUpdatePaused() const override;

    ControllerState state() const { return state_; }

    // The polling table. An index outside it is refused (false, logged). Issues
    // the item unless it is switched off or outstanding; with wait, waits up to
    // the item's time-out and resets it at the deadline (false).
    bool requestUpdateInfo(int32_t index, bool wait);
    // False for an index outside the table.
    bool isUpdateInfoSupported(int32_t index) const;
    // Interval of a name the status thread knows; -1 before setPollIntervals.
    int64_t pollIntervalMs(const std::string& name) const;
    // The grid resolution the full synchronisation learnt for a map kind (0, 10, 30 and 40).
    core::Vector2f gridResolution(MapKind kind) const;

    // The getters of the status values: their request with no result handler,
    // so a caller's read leaves the cached state alone.
    RequestFuture<actions::MoveAction> moveToLocation(const Location& target, const MoveOptions& options) override
    {
        return moveTo({target}, options);
    }
    Future<Map> getMap(MapType type, RectangleF area, MapKind kind) override
    {
        return requestGetMapData(type, area, kind, {});
    }
    Future<Pose> getPose() override { return requestGetPose({}); }
    Future<boost::optional<Pose>> getHomePose() override { return requestGetHomePose({}); }
    Future<std::vector<Line>> getLines(ArtifactUsage usage) override { return requestGetLines(usage, {}); }
    Future<PoseEntryMap> getPois() override { return requestGetPois({}); }
    Future<Path> getRobotTrack(int count) override { return requestGetRobotTrack(count, {}); }
    Future<std::string> getRobotConfig() override { return requestGetRobotConfig({}); }
    Future<std::vector<core::SensorBriefInfo>> getSensorsBriefInfo() override
    {
        return requestGetSensorsBriefInfo({});
    }
    Future<features::system_resource::LaserScan> getLaserScan() override { return requestGetLaserScan({}); }
    Future<std::vector<features::impact_sensor::ImpactSensorInfo>> getImpactSensors() override
    {
        return requestGetImpactSensors({});
    }
    Future<std::map<int32_t, features::impact_sensor::ImpactSensorValue>> getImpactSensorValues() override
    {
        return requestGetImpactSensorValues({});
    }
    Future<std::vector<PoseEntry>> getHomeDocks() override { return requestGetHomeDocks({}); }
    Future<bool> getMapUpdate(MapKind kind) override { return requestGetMapUpdate(kind, {}); }
    Future<bool> getMapLocalization() override { return requestGetMapLocalization({}); }
    Future<bool> getLoopClosure() override { return requestGetLoopClosure({}); }
    Future<robot_platforms::detail::objects::SystemResourceInfo> getSystemResource() override
    {
        return requestGetSystemResource({});
    }
    Future<features::system_resource::PowerStatus> getPowerStatus() override { return requestGetPowerStatus({}); }
    Future<features::system_resource::BaseHealthInfo> getRobotHealth() override { return requestGetRobotHealth({}); }
    Future<int> getLocalizationQuality() override { return requestGetLocalizationQuality({}); }

protected:
    // Connection steps, called on the work thread in this order.
    // Opens a new client to the stored address; the future reports the outcome.
    virtual boost::shared_future<pilot_deck::RobotAsyncRequestPromiseResult<void>> connect() = 0;
    virtual void attachDiagnosisProxy() = 0;
    virtual ControllerDeviceInfo collectDeviceInfo() = 0;
    // Closes the connection; also after a failed attempt.
    virtual void cleanup() = 0;
    // Read while connecting; true when the robot's text parsed.
    virtual bool refreshBinaryConfig();
    virtual bool refreshRobotFeaturesInfo();
    // Once per status cycle.
    virtual void updateDiagnosisProxy() {}
    // The full synchronisation of one kind over the area, on the status thread:
    // announces the clearing, then each tile; always true.
    virtual bool syncMapArea(MapType type, RectangleF area, MapKind kind, float blockSize);
    // The placeholder for an explorer tile the robot did not give, cut to the area being synchronised.
    virtual void fillFailedMapTile(float x, float y, float size);

public:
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
    virtual Future<std::vector<core::SensorBriefInfo>> requestGetSensorsBriefInfo(
        const ResultHandler<std::vector<core::SensorBriefInfo>>& handler) = 0;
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
    // Work thread, when the connect's first request got no answer in its time:
    // the peer has sent only bytes of another protocol, not nothing at all.
    virtual bool heardOnlyOtherProtocol() const = 0;

    // Waits while running, up to wait; false at the deadline or when stopped.
    template <typename T>
    bool readyWhileRunning(const boost::shared_future<T>& future, std::chrono::milliseconds wait)
    {
        return readyWhile(future, wait, [this] { return running_.load(); });
    }
    // Cleanup, on the work thread: the robot's impact sensors are forgotten.
    void dropCachedImpactSensorsInfo() { cache_.dropImpactSensorsInfo(); }
    // A full synchronisation falls due once the status clock has run on by delay, not before.
    void requestFullMapSyncAfter(std::chrono::nanoseconds delay);

    // A handler into this controller that a late reply may still call; it does
    // nothing once closeHandlers has run.
    template <typename T>
    std::function<void(const T&)> gated(std::function<void(const T&)> handler)
    {
        return [gate = handlerGate_, handler = std::move(handler)](const T& value) {
            gate->run([&] { handler(value); });
        };
    }
    // First thing a concrete controller's destructor does.
    void closeHandlers() { handlerGate_->close(); }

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

private:
    template <typename T>
    void addUpdateInfo(UpdateInfoItem item, const char* name, int32_t timeoutMs, bool mayBeUnsupported,
                       typename AsyncTask<T>::RequestFunction request, typename AsyncTask<T>::ResultHandler handler);
    void buildUpdateInfoTable();
    Future<Map> requestMapOfKind(MapKind kind, const ResultHandler<Map>& handler);
    Future<Path> requestRobotTrack(const ResultHandler<Path>& handler);
    // The text of a document read while connecting, parsed; null when it did not come or parse.
    // operation names the request in the line of an unsupported answer.
    bool readJsonText(const Future<std::string>& text, const char* operation, const char* parseMessage,
                      Json::Value& value);

    void workThread();
    AsyncConnectResult connectAndInit();
    // Up to the connect deadline, as long as running stays set; throws the failure.
    void awaitConnection(const boost::shared_future<pilot_deck::RobotAsyncRequestPromiseResult<void>>& connected);
    // Sleeps up to period, or until done() holds after a wake.
    void sleepUnless(std::chrono::milliseconds period, const std::function<bool()>& done);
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
    const std::shared_ptr<HandlerGate> handlerGate_ = std::make_shared<HandlerGate>();
    // The status clock, which paces polling.
    const boost::shared_ptr<system::util::ITimeProvider> statusTime_;
    PollIntervals pollIntervals_;
    // Filled once by the constructor.
    UpdateInfoTable updateInfo_;
    StatusCache cache_;
    AnswerWatch answers_{*getAnsweringAgent()};
    MapSynchronisation maps_;
    StatusPoller poller_;
    std::thread statusThread_;  // started and joined by the work thread
};

} // namespace vemo::robot_platforms::kairon::ctrl
