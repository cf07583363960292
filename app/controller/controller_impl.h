// The core of a robot controller: the state of one connection at a time, the
// health word, the work thread that connects and initialises, sweeps stale
// requests every 300 ms and tears the connection down, the status thread that
// polls the robot from the table of UpdateInfo items, the cached robot state
// the replies' handlers keep, and the signal agent. The connection steps and
// robot requests come from the concrete controller.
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
#include "controller/nrvn_robot_controller_signal_agent.h"
#include "controller/poll_intervals.h"
#include "host_api/controller/robot_async_request_promise_result.h"
#include "host_api/controller/robot_device_status_info.h"
#include "controller/update_info_item.h"
#include "core/home_desc.h"
#include "core/pose.h"
#include "core/pose_entry.h"
#include "core/rectangle.h"
#include "core/vector2f.h"
#include "system/util/i_time_provider.h"

#include <QString>

#include <boost/shared_ptr.hpp>

#include <algorithm>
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
    // Once per status cycle.
    virtual void updateDiagnosisProxy() {}

    // Status thread, on the "action" interval: announces the robot's current
    // action (its status, remaining path and milestones; empty when it runs none).
    // The request is answered in a later cycle, so a slow robot does not hold the
    // cycle; one left unanswered for 1 s is dropped. True when it announced.
    bool pollCurrentAction();

    // Waits while running, up to wait; false at the deadline or when stopped.
    template <typename T>
    bool readyWhileRunning(const boost::shared_future<T>& future, std::chrono::milliseconds wait)
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (running_) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            const auto slice = std::min(left, std::chrono::milliseconds(20));
            if (future.wait_for(boost::chrono::milliseconds(slice.count())) == boost::future_status::ready)
                return true;
        }
        return false;
    }
    // Read while connecting; true when the robot's text parsed.
    bool refreshBinaryConfig();
    bool refreshRobotFeaturesInfo();

    // Status thread: announces the clearing of the kind, refetches the area in
    // tiles and announces each; failed explorer tiles get the placeholder.
    // Connection errors pass to the caller.
    bool syncMapArea(MapType type, const RectangleF& area, MapKind kind, float blockSize);
    void fillFailedMapTile(const RectangleF& tile, float blockSize);

    // The result handlers, on the robot client's IO thread.
    void handleRobotPose(const Pose& pose);
    void handleRobotConfig(const std::string& text);
    void handleHomePose(const boost::optional<Pose>& pose);
    void handleCtrlFlag(bool value, uint32_t flag);
    void handleRobotTrack(const Path& path);
    void handleLaserScan(const features::system_resource::LaserScan& scan);
    void handleImpactSensorsInfo(const std::vector<features::impact_sensor::ImpactSensorInfo>& sensors);
    void handleImpactSensorValues(const std::map<int32_t, features::impact_sensor::ImpactSensorValue>& values);
    void handleSensorsBriefInfo(const std::vector<core::DisabledSensorMaskData>& info);
    void handleBaseHealthInfo(const features::system_resource::BaseHealthInfo& health);
    void handleVirtualWalls(const std::vector<Line>& lines);
    void handleVirtualTracks(const std::vector<Line>& lines);
    void handleMap(const Map& map, MapKind kind, bool partial);
    void handlePowerStatus(const features::system_resource::PowerStatus& status);
    void handleSystemResource(const robot_platforms::detail::objects::SystemResourceInfo& info);
    void handleLocalizationQuality(const int& quality);
    void handlePois(const PoseEntryMap& pois);
    void handleHomeDocks(const std::vector<PoseEntry>& docks);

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
    // The polled items, one task each; the work thread sweeps them for stale requests.
    std::vector<std::shared_ptr<AsyncTaskBase>> updateInfo_;

private:
    template <typename T>
    void addUpdateInfo(UpdateInfoItem item, const char* name, int32_t timeoutMs, bool mayBeUnsupported,
                       typename AsyncTask<T>::RequestFunction request, typename AsyncTask<T>::ResultHandler handler);
    void buildUpdateInfoTable();
    Future<Map> requestMapOfKind(MapKind kind, const ResultHandler<Map>& handler);
    Future<Path> requestRobotTrack(const ResultHandler<Path>& handler);
    // Issues one item and waits for it while connecting; a time-out is logged and reset.
    bool issueAndWait(UpdateInfoItem item);
    bool tryRequest(UpdateInfoItem item);
    void requestMapWindowed(UpdateInfoItem item, MapKind kind);

    void updateThread();
    void statusCycle();
    void mapStep();
    bool runFullMapSync(RectangleF& knownArea, bool& knownAreaRead);
    void computeMapWindow(MapKind kind);
    void setMapRequestWindow(const RectangleF& window);
    RectangleF mapRequestWindow() const;
    bool getKnownAreaNow(RectangleF& area);
    bool fetchMapTile(MapType type, const RectangleF& tile, MapKind kind);
    bool refreshJson(const Future<std::string>& text, std::recursive_mutex& mutex, Json::Value& target,
                     const char* parseMessage);
    // Runs `write` on the device status under its lock; it returns the parts it
    // filled (1 power, 2 system resource, 4 localisation). Once all three arrived
    // the record is announced, and never written again.
    template <typename Write>
    void updateDeviceStatus(Write&& write);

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

    // Polling, on the status clock.
    const boost::shared_ptr<system::util::ITimeProvider> statusTime_;
    PollIntervals pollIntervals_;
    std::atomic<bool> statusPaused_{false};
    std::atomic<bool> fullMapSyncRequested_{false};
    // Status-clock ns at which a full synchronisation falls due; 0 none.
    std::atomic<int64_t> fullMapSyncDue_{0};
    std::atomic<bool> uwbMapPolling_{false};
    // Written by the status thread (and the work thread while connecting), read by the map requests.
    mutable std::mutex mapWindowMutex_;
    RectangleF mapRequestWindow_;
    // Kinds 0, 10, and one for 30 and 40; written by the status thread.
    mutable std::mutex resolutionMutex_;
    core::Vector2f gridResolution_[3] = {core::Vector2f::Zero(), core::Vector2f::Zero(), core::Vector2f::Zero()};
    int connectionErrors_ = 0;  // status thread only
    // The current-action request in flight and when it went out, status-clock ms (status thread only).
    RequestFuture<actions::MoveAction> currentAction_;
    int64_t currentActionSentMs_ = 0;
    const std::shared_ptr<HandlerGate> handlerGate_ = std::make_shared<HandlerGate>();
    // Polled replies that reached their handler since the status thread last looked.
    std::atomic<int> answers_{0};
    std::thread statusThread_;  // started and joined by the work thread

    // Cached robot state, one lock each.
    mutable std::recursive_mutex poseMutex_;
    Pose pose_;
    mutable std::recursive_mutex ctrlFlagsMutex_;
    uint32_t ctrlFlags_ = 0;
    mutable std::recursive_mutex robotConfigMutex_;
    Json::Value robotConfig_;
    mutable std::recursive_mutex binaryConfigMutex_;
    Json::Value binaryConfig_;
    mutable std::recursive_mutex featuresMutex_;
    Json::Value robotFeaturesInfo_;
    mutable std::recursive_mutex impactSensorsMutex_;
    std::shared_ptr<const std::vector<features::impact_sensor::ImpactSensorInfo>> impactSensors_;
    mutable std::recursive_mutex deviceStatusMutex_;
    std::shared_ptr<pilot_deck::RobotDeviceStatusInfo> deviceStatus_ =
        std::make_shared<pilot_deck::RobotDeviceStatusInfo>();
    uint32_t deviceStatusParts_ = 0;
    // Touched only by their handlers, one reply at a time on the IO thread.
    boost::optional<core::HomeDesc> homeDockDesc_;
    std::vector<PoseEntry> homeDocks_;
    std::atomic<int32_t> robotTrackIndex_{-1};
    std::atomic<bool> regionSweepMark_{false};

    pilot_deck::NrvnRobotControllerSignalAgent signalAgent_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
