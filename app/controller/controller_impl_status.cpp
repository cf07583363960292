// The polling table and the status thread: each cycle issues the items that are
// always polled and those whose interval ran out, never waiting for a status
// reply; the replies go to the result handlers on the robot client's IO thread.
// Maps are polled as windows around the robot, the UWB map over the known
// area, and on request the whole known area in tiles.
#include "controller/controller_impl.h"

#include "controller/failed_map_tile.h"
#include "controller/grid_map/rectangle_helpers.h"
#include "controller/map_sync_tiles.h"
#include "features/artifact_provider/artifact_usage.h"
#include "core/action_status.h"
#include "core/location.h"
#include "core/sensor_mask.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/location_provider/map.h"
#include "features/motion_planner/path.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/laser_scan.h"
#include "features/system_resource/power_status.h"
#include "robot_platforms/detail/objects/system_resource_info.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/logger.h"

#include <algorithm>
#include <chrono>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using features::location_provider::MapKind;
using features::location_provider::MapType;
using std::chrono::milliseconds;
using Item = UpdateInfoItem;

// Both sides of the known area must exceed this before a full synchronisation starts; an area with
// a zero side counts as not known yet.
constexpr float areaEpsilon = 1.1920929e-7f;
constexpr float fullSyncBlock = 100.0f;
// Longest blocking wait for the known area. It is spent on the status thread, so it delays the
// rest of the cycle.
constexpr milliseconds knownAreaWait{1000};
// Limit for each single tile, not for the whole synchronisation: an area of six tiles may hold the
// status thread for up to six times this.
constexpr milliseconds mapTileWait{30000};
// The age at which an unanswered request for the current action is dropped. Nothing blocks for
// this time; pollCurrentAction just compares clocks.
constexpr milliseconds currentActionWait{1000};

const system::util::Logger& classLog()
{
    static const system::util::Logger log("vemo.robot_platforms.kairon.ctrl.ControllerImpl");
    return log;
}

int32_t indexOf(Item item)
{
    return static_cast<int32_t>(item);
}

// Gives the map type to request for a kind. handleMap tests maker and rectangle area replies
// against the same types, so a change here has to be matched there.
MapType mapTypeOfKind(MapKind kind)
{
    switch (kind) {
    case MapKind::Uwb:
        return MapType::Points;
    case MapKind::Kind50:
    case MapKind::Maker:
        return MapType::ImageFeatures;
    case MapKind::RectangleArea:
        return MapType::RectangleArea;
    default:
        return MapType::Bitmap;
    }
}

// Index into the grid resolutions; -1 for kinds the synchronisation does not learn.
int resolutionSlot(MapKind kind)
{
    switch (kind) {
    case MapKind::Explorer:
        return 0;
    case MapKind::Sweep:
        return 1;
    case MapKind::Hidden:
    // Both hidden kinds share slot 2, but fetchMapTile writes it for Hidden only. The local hidden
    // window is thus aligned to the resolution learnt from Hidden tiles.
    case MapKind::LocalHidden:
        return 2;
    default:
        return -1;
    }
}

} // namespace

// Creates the task for one item and stores it in the table at the item's own index. The request
// function receives its result handler as an argument each time it is called, so a request and its
// handler stay joined in one task.
template <typename T>
void ControllerImpl::addUpdateInfo(Item item, const char* name, int32_t timeoutMs, bool mayBeUnsupported,
                                   typename AsyncTask<T>::RequestFunction request,
                                   typename AsyncTask<T>::ResultHandler handler)
{
    const auto task = AsyncTask<T>::create(timeoutMs, mayBeUnsupported, name);
    task->requestFunction = std::move(request);
    task->resultHandler = gated<T>([this, handler = std::move(handler)](const T& value) {
        // Counts the answer before the handler runs. updateThread uses the count as proof that the
        // robot has replied and then clears its connection errors.
        ++answers_;
        handler(value);
    });
    updateInfo_[indexOf(item)] = task;
}

// Ties each polled item to its request and its result handler. The lookups use the slots without a
// null test, so a new item needs an entry here before anything requests it. The flag after the
// timeout marks requests that a robot may not support.
void ControllerImpl::buildUpdateInfoTable()
{
    namespace sr = features::system_resource;
    namespace is = features::impact_sensor;
    using SensorValues = std::map<int32_t, is::ImpactSensorValue>;
    using Resource = robot_platforms::detail::objects::SystemResourceInfo;
    // Timeouts in milliseconds: the maps and the POIs get the slow one, the other items the quick
    // one.
    constexpr int32_t quick = 3000;
    constexpr int32_t slow = 30000;
    // The table gets its full size first, because addUpdateInfo assigns by index and does not
    // append.
    updateInfo_.resize(updateInfoItemCount);

    addUpdateInfo<Pose>(Item::RobotPose, "robot_pose", quick, false,
                        [this](const auto& done) { return requestGetPose(done); },
                        [this](const Pose& pose) { handleRobotPose(pose); });
    addUpdateInfo<std::string>(Item::RobotConfig, "robot_config", quick, true,
                               [this](const auto& done) { return requestGetRobotConfig(done); },
                               [this](const std::string& text) { handleRobotConfig(text); });
    addUpdateInfo<boost::optional<Pose>>(Item::HomePose, "home_pose", quick, true,
                                         [this](const auto& done) { return requestGetHomePose(done); },
                                         [this](const boost::optional<Pose>& pose) { handleHomePose(pose); });
    // Mapping and UWB mapping send the same request with different kinds, and their handlers set
    // different bits of the control flags.
    addUpdateInfo<bool>(Item::MappingFlag, "mapping_flag", quick, false,
                        [this](const auto& done) { return requestGetMapUpdate(MapKind::Explorer, done); },
                        [this](const bool& on) { handleCtrlFlag(on, mapping); });
    addUpdateInfo<bool>(Item::LocalizationFlag, "localization_flag", quick, false,
                        [this](const auto& done) { return requestGetMapLocalization(done); },
                        [this](const bool& on) { handleCtrlFlag(on, localization); });
    addUpdateInfo<bool>(Item::UwbMappingFlag, "uwbmapping_flag", quick, false,
                        [this](const auto& done) { return requestGetMapUpdate(MapKind::Uwb, done); },
                        [this](const bool& on) { handleCtrlFlag(on, uwbmapping); });
    addUpdateInfo<bool>(Item::LoopClosureFlag, "loopclosure_flag", quick, true,
                        [this](const auto& done) { return requestGetLoopClosure(done); },
                        [this](const bool& on) { handleCtrlFlag(on, loopclosure); });
    addUpdateInfo<Path>(Item::RobotTrack, "robot_track", quick, true,
                        [this](const auto& done) { return requestRobotTrack(done); },
                        [this](const Path& path) { handleRobotTrack(path); });
    addUpdateInfo<sr::LaserScan>(Item::LaserScan, "laserscan", quick, false,
                                 [this](const auto& done) { return requestGetLaserScan(done); },
                                 [this](const sr::LaserScan& scan) { handleLaserScan(scan); });
    addUpdateInfo<std::vector<is::ImpactSensorInfo>>(
        Item::SensorInfo, "sensor_info", quick, false, [this](const auto& done) { return requestGetImpactSensors(done); },
        [this](const std::vector<is::ImpactSensorInfo>& sensors) { handleImpactSensorsInfo(sensors); });
    addUpdateInfo<SensorValues>(Item::SensorValue, "sensor_value", quick, false,
                                [this](const auto& done) { return requestGetImpactSensorValues(done); },
                                [this](const SensorValues& values) { handleImpactSensorValues(values); });
    addUpdateInfo<std::vector<core::DisabledSensorMaskData>>(
        Item::SensorBriefInfo, "sensor_brief_info", quick, true,
        [this](const auto& done) { return requestGetSensorsBriefInfo(done); },
        [this](const std::vector<core::DisabledSensorMaskData>& info) { handleSensorsBriefInfo(info); });
    addUpdateInfo<sr::BaseHealthInfo>(Item::BaseHealth, "base_health", quick, false,
                                      [this](const auto& done) { return requestGetRobotHealth(done); },
                                      [this](const sr::BaseHealthInfo& health) { handleBaseHealthInfo(health); });
    addUpdateInfo<std::vector<Line>>(Item::VirtualWall, "virtual_wall", quick, false,
                                     [this](const auto& done) { return requestGetLines(ArtifactUsage::VirtualWall, done); },
                                     [this](const std::vector<Line>& lines) { handleVirtualWalls(lines); });
    addUpdateInfo<std::vector<Line>>(Item::VirtualTrack, "virtual_track", quick, true,
                                     [this](const auto& done) { return requestGetLines(ArtifactUsage::VirtualTrack, done); },
                                     [this](const std::vector<Line>& lines) { handleVirtualTracks(lines); });
    // Uses one kind for both the request and the handler, so a reply is checked and announced as
    // the kind that was asked for. The partial mark is only passed on to the map signal.
    const auto addMap = [this](Item item, const char* name, bool mayBeUnsupported, MapKind kind, bool partial) {
        addUpdateInfo<Map>(item, name, slow, mayBeUnsupported,
                           [this, kind](const auto& done) { return requestMapOfKind(kind, done); },
                           [this, kind, partial](const Map& map) { handleMap(map, kind, partial); });
    };
    addMap(Item::ExplorerMap, "explorer_map", false, MapKind::Explorer, true);
    addMap(Item::SweepMap, "sweep_map", false, MapKind::Sweep, true);
    addMap(Item::HiddenMap, "hidden_map", false, MapKind::Hidden, true);
    addMap(Item::UwbMap, "uwb_map", true, MapKind::Uwb, false);
    addMap(Item::LocalHiddenMap, "local_hidden_map", true, MapKind::LocalHidden, false);
    // If the robot lacks this request, handleSystemResource supplies the power part of the device
    // status in its place.
    addUpdateInfo<sr::PowerStatus>(Item::PowerStatus, "power_status", quick, true,
                                   [this](const auto& done) { return requestGetPowerStatus(done); },
                                   [this](const sr::PowerStatus& status) { handlePowerStatus(status); });
    addUpdateInfo<Resource>(Item::SystemResource, "system_resource", quick, false,
                            [this](const auto& done) { return requestGetSystemResource(done); },
                            [this](const Resource& info) { handleSystemResource(info); });
    addUpdateInfo<int>(Item::LocalizationQuality, "localization_quality", quick, false,
                       [this](const auto& done) { return requestGetLocalizationQuality(done); },
                       [this](const int& quality) { handleLocalizationQuality(quality); });
    addMap(Item::MakerMap, "maker_map", true, MapKind::Maker, true);
    addMap(Item::RectangleAreaMap, "rectangle_area_map", true, MapKind::RectangleArea, false);
    addUpdateInfo<PoseEntryMap>(Item::Pois, "pois", slow, true,
                                [this](const auto& done) { return requestGetPois(done); },
                                [this](const PoseEntryMap& pois) { handlePois(pois); });
    addUpdateInfo<std::vector<PoseEntry>>(Item::HomeDocks, "home_docks", quick, true,
                                          [this](const auto& done) { return requestGetHomeDocks(done); },
                                          [this](const std::vector<PoseEntry>& docks) { handleHomeDocks(docks); });
}

// Reads the request window when the request is made, not when the table is built. All map kinds
// share that one window, so a caller must set it just before requesting a map that needs its own
// area.
ControllerImpl::Future<ControllerImpl::Map> ControllerImpl::requestMapOfKind(MapKind kind,
                                                                           const ResultHandler<Map>& handler)
{
    return requestGetMapData(mapTypeOfKind(kind), mapRequestWindow(), kind, handler);
}

// Sends the index of the last known track point, which handleRobotTrack moves on with each reply
// that has points.
ControllerImpl::Future<ControllerImpl::Path> ControllerImpl::requestRobotTrack(const ResultHandler<Path>& handler)
{
    return requestGetRobotTrack(robotTrackIndex_, handler);
}

// Returns false just for an index outside the table or a wait that ended without a reply. Without
// waiting, true does not mean a request was sent, as the result of tryRequest is not passed on.
bool ControllerImpl::requestUpdateInfo(int32_t index, bool wait)
{
    if (index < 0 || index >= static_cast<int32_t>(updateInfo_.size())) {
        classLog().error("invalid UpdateInfo enum value:%d", index);
        return false;
    }
    const auto& task = updateInfo_[index];
    // The condition handed to the wait lets it end when the controller stops, not only at the
    // task's timeout.
    if (task->tryRequest() && wait && !task->wait([this] { return running_.load(); })) {
        classLog().error("wait for response timeout, UpdateInfo:%d", index);
        task->reset();
        return false;
    }
    return true;
}

// Has no range check, unlike requestUpdateInfo; it is meant for the fixed items named in this
// file, not for an index from outside.
bool ControllerImpl::tryRequest(Item item)
{
    return updateInfo_[indexOf(item)]->tryRequest();
}

int64_t ControllerImpl::pollIntervalMs(const std::string& name) const
{
    return pollIntervals_.intervalMs(name);
}

// Only sets a flag for the status thread. It stays set until runFullMapSync gets to its end, so a
// synchronisation that fails early is tried again in the next cycle.
void ControllerImpl::requestFullMapSync()
{
    fullMapSyncRequested_ = true;
}

// Stores an absolute time on the status clock, where zero means nothing is scheduled. With 5 s
// elapsed and a delay of 2 s the value is 7,000,000,000 ns. A second call replaces the first time.
void ControllerImpl::requestFullMapSyncAfter(std::chrono::nanoseconds delay)
{
    fullMapSyncDue_ = statusTime_->elapsedNanoseconds() + delay.count();
}

// True both for a synchronisation already requested and for one whose time has yet to come.
bool ControllerImpl::isFullMapSyncPending() const
{
    return fullMapSyncRequested_ || fullMapSyncDue_ != 0;
}

void ControllerImpl::setUwbMapPolling(bool enable)
{
    uwbMapPolling_ = enable;
}

// Takes effect before the next cycle; a cycle already under way runs to its end, and replies to
// requests already sent can still reach their handlers.
void ControllerImpl::pauseStatusUpdate()
{
    statusPaused_ = true;
}

void ControllerImpl::resumeStatusUpdate()
{
    statusPaused_ = false;
}

bool ControllerImpl::isStatusUpdatePaused() const
{
    return statusPaused_;
}

// Returns zero for a kind without a slot. The lock is needed because the two components must come
// from the same map.
core::Vector2f ControllerImpl::gridResolution(MapKind kind) const
{
    const int slot = resolutionSlot(kind);
    if (slot < 0)
        return core::Vector2f::Zero();
    std::lock_guard<std::mutex> lock(resolutionMutex_);
    return gridResolution_[slot];
}

// The window is replaced whole under its lock, so a reader cannot see the position of one
// rectangle with the size of another.
void ControllerImpl::setMapRequestWindow(const RectangleF& window)
{
    std::lock_guard<std::mutex> lock(mapWindowMutex_);
    mapRequestWindow_ = window;
}

ControllerImpl::RectangleF ControllerImpl::mapRequestWindow() const
{
    std::lock_guard<std::mutex> lock(mapWindowMutex_);
    return mapRequestWindow_;
}

// Runs cycles until the controller stops. A lost connection ends it at once, repeated timeouts or
// failed connections end it after a count, and other exceptions are logged and cost only the rest
// of that cycle.
void ControllerImpl::updateThread()
{
    const system::util::Logger log("Controller.update_thread");
    log.info("updateStatusThread_ Begin.");
    connectionErrors_ = 0;
    // Drops a request left from an earlier run, so its reply is not taken for one of this
    // connection.
    currentAction_ = RequestFuture<actions::MoveAction>();
    // Consecutive connection errors: a cycle without one, after which the robot
    // has answered something, starts the count again. A failed request throws
    // only in the cycle after its reply, so a cycle without an error alone
    // proves nothing.
    const auto countConnectionError = [&](uint32_t healthBits) {
        // Five errors are tolerated; the sixth without a reset in between sets the health status
        // and stops the controller.
        if (++connectionErrors_ > 5) {
            setHealthStatus(healthBits, false);
            stopRunning();
        }
    };
    while (running_) {
        // A stop is seen after this sleep: the work thread waits for it.
        statusTime_->sleepMilliseconds(std::max<int64_t>(1, pollIntervals_.intervalMs("threadProc")));
        // A stop during the sleep must not start another cycle of requests.
        if (!running_)
            break;
        // While paused the loop keeps sleeping at its normal interval, so it uses little processor
        // time and still notices a stop.
        if (statusPaused_)
            continue;
        try {
            statusCycle();
            // Reading and clearing in one atomic step keeps an answer that arrives at this moment:
            // it counts either now or in the next cycle. A cycle that threw does not get here, so
            // its answers stay counted for a later one.
            if (answers_.exchange(0) > 0)
                connectionErrors_ = 0;
        } catch (const ConnectionLostException& e) {
            log.error("ConnectionLost: %s.", e.fullText().c_str());
            // Unlike the two cases below, a lost connection is not counted but ends the run on its
            // first occurrence.
            setHealthStatus(HealthStatusDisconnected, false);
            stopRunning();
        } catch (const ConnectionTimeOutException& e) {
            log.error("ConnectionTimeOut: %s.", e.fullText().c_str());
            // Timeouts and failed connections share one count, so three of each also reach the
            // limit. The health bit set is that of the error which exceeded it.
            countConnectionError(HealthStatusFailure);
        } catch (const ConnectionFailException& e) {
            log.error("ConnectionFail: %s.", e.fullText().c_str());
            countConnectionError(HealthStatusDisconnected);
        } catch (const system::detail::ExceptionBase& e) {
            log.error("ExceptionBase: %s.", e.fullText().c_str());
        } catch (const std::exception& e) {
            log.error("Exception: %s.", e.what());
        } catch (...) {
            log.error("Unknown Exception.");
        }
    }
    log.info("updateStatusThread_ End.");
}

// Issues one round of requests without waiting for the status replies. The steps that may block
// are the map step, through the known area and the tiles, and whatever the diagnosis update does.
// An exception skips the remaining steps, and the next cycle starts again from the top.
void ControllerImpl::statusCycle()
{
    const auto started = std::chrono::steady_clock::now();
    tryRequest(Item::RobotPose);
    tryRequest(Item::MappingFlag);
    tryRequest(Item::LocalizationFlag);
    tryRequest(Item::UwbMappingFlag);
    tryRequest(Item::LoopClosureFlag);
    if (pollIntervals_.isDue("homeDockDesc")) {
        tryRequest(Item::HomePose);
        tryRequest(Item::HomeDocks);
    }
    // The interval is tested first, so it moves on whenever it is due.
    const bool mapDue = pollIntervals_.isDue("map");
    // The scheduled time is read once, so the test for zero and the comparison use the same value
    // even if another thread schedules anew in between.
    const int64_t syncDue = fullMapSyncDue_;
    if (syncDue != 0 && statusTime_->elapsedNanoseconds() >= syncDue) {
        // The request flag is raised before the schedule is cleared; in the other order
        // isFullMapSyncPending could briefly report nothing pending.
        fullMapSyncRequested_ = true;
        fullMapSyncDue_ = 0;
    }
    // A requested synchronisation does not wait for the map interval; while it is pending, the map
    // step runs in each cycle.
    if (mapDue || fullMapSyncRequested_)
        mapStep();
    if (pollIntervals_.isDue("poi"))
        requestUpdateInfo(indexOf(Item::Pois), false);
    if (pollIntervals_.isDue("action"))
        pollCurrentAction();
    // Pairs an interval name with the items it drives. The three items under kdkState go out
    // together because their replies are the three parts updateDeviceStatus needs for one record.
    const std::pair<const char*, std::vector<Item>> timed[] = {
        {"laser", {Item::LaserScan}},
        {"kdkState", {Item::PowerStatus, Item::SystemResource, Item::LocalizationQuality}},
        {"impactSensorsInfo", {Item::SensorInfo}},
        {"impactSensorValues", {Item::SensorValue}},
        {"sensorsBriefInfo", {Item::SensorBriefInfo}},
        {"baseHealthInfo", {Item::BaseHealth}},
        {"robotConfig", {Item::RobotConfig}},
    };
    for (const auto& entry : timed) {
        // The interval is asked once per group, outside the inner loop. Asking per item would move
        // it on at the first item and leave the others out.
        if (pollIntervals_.isDue(entry.first))
            for (const Item item : entry.second)
                requestUpdateInfo(indexOf(item), false);
    }
    const auto elapsed = [&] {
        return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started).count();
    };
    // Taken before the diagnosis update to tell the two shares apart: with 300 ms here and 1200 ms
    // after it, the warning reports 1200 ms in total and 900 ms for the diagnosis.
    const auto t1 = elapsed();
    updateDiagnosisProxy();
    const auto t2 = elapsed();
    if (t2 > 1000)
        system::util::Logger("Controller.update_thread")
            .warn("update robot status takes:%d ms, diagnosisProxy takes:%d ms", static_cast<int>(t2),
                  static_cast<int>(t2 - t1));
}

// Spreads one request over several calls: the first sends it, later ones check for the reply, and
// the one that finds it announces the action. Only that last case returns true. The status thread
// therefore does not block on the action.
bool ControllerImpl::pollCurrentAction()
{
    const int64_t now = statusTime_->elapsedMilliseconds();
    if (!currentAction_.valid()) {
        currentAction_ = getCurrentAction();
        currentActionSentMs_ = now;
        return false;
    }
    if (!currentAction_.is_ready()) {
        // Sent at 5000 ms and still open at 6000 ms, the request is given up here; the next call
        // finds no valid future and sends a new one.
        if (now - currentActionSentMs_ >= currentActionWait.count())
            currentAction_ = RequestFuture<actions::MoveAction>();
        return false;
    }
    // The member is emptied before the reply is read, because get may throw. Otherwise the failed
    // future would stay and throw again in each later poll.
    const auto reply = std::move(currentAction_);
    currentAction_ = RequestFuture<actions::MoveAction>();
    // A stored error passes to the cycle's handler.
    const auto record = reply.get();
    // An error code or an invalid action leaves the status empty and both paths without points.
    // The signals are still sent, which tells receivers that no action is running.
    boost::optional<core::ActionStatus> status;
    Path remainingPath{std::vector<core::Location>()};
    Path remainingMilestones{std::vector<core::Location>()};
    if (record.errorCode == 0 && record.result.checkActionValid()) {
        status = record.result.getStatus();
        remainingPath = record.result.getRemainingPath();
        remainingMilestones = record.result.getRemainingMilestones();
    }
    emit signalAgent_.signalCurrentActionStatusChanged(status);
    emit signalAgent_.signalPathMilestonesChanged(remainingPath, remainingMilestones);
    return true;
}

// Requests the windows around the robot, or runs the full synchronisation in place of the Explorer
// and Hidden windows. Each window is set directly before its request because the map requests
// share it; moving these lines apart would fetch the wrong area.
void ControllerImpl::mapStep()
{
    RectangleF knownArea;
    bool knownAreaRead = false;
    if (fullMapSyncRequested_) {
        runFullMapSync(knownArea, knownAreaRead);
    } else {
        computeMapWindow(MapKind::Explorer);
        tryRequest(Item::ExplorerMap);
        computeMapWindow(MapKind::Hidden);
        requestUpdateInfo(indexOf(Item::HiddenMap), false);
    }
    computeMapWindow(MapKind::LocalHidden);
    requestUpdateInfo(indexOf(Item::LocalHiddenMap), false);
    requestUpdateInfo(indexOf(Item::VirtualWall), false);
    requestUpdateInfo(indexOf(Item::VirtualTrack), false);
    requestUpdateInfo(indexOf(Item::RectangleAreaMap), false);
    if (!uwbMapPolling_)
        return;
    // A known area already read by the full synchronisation is used again, which saves a second
    // blocking request in the same step.
    if (!knownAreaRead && !getKnownAreaNow(knownArea))
        return;
    // The UWB map covers the whole known area, so this replaces the window around the robot. It
    // comes last, after the other maps have used theirs.
    setMapRequestWindow(knownArea);
    requestUpdateInfo(indexOf(Item::UwbMap), false);
}

// Reads the known area and fetches Explorer, Sweep and Hidden in tiles. Each early return leaves
// the request flag set, so the next cycle tries again.
bool ControllerImpl::runFullMapSync(RectangleF& knownArea, bool& knownAreaRead)
{
    if (!getKnownAreaNow(knownArea))
        return false;
    // Set before the size test, so the caller does not ask again for an area that was read but
    // proved empty.
    knownAreaRead = true;
    if (!(knownArea.width > areaEpsilon && knownArea.height > areaEpsilon))
        return false;
    for (const MapKind kind : {MapKind::Explorer, MapKind::Sweep, MapKind::Hidden})
        if (!syncMapArea(MapType::Bitmap, knownArea, kind, fullSyncBlock))
            return false;
    tryRequest(Item::MakerMap);
    fullMapSyncRequested_ = false;
    classLog().info("sync full map update done");
    return true;
}

// Sets a square window centred on the cached robot pose and aligned to the kind's grid. For a pose
// at (10, 4) and size 16 the square starts at (2, -4) and ends at (18, 12) before alignment. Kinds
// without a resolution slot leave the window as it was.
void ControllerImpl::computeMapWindow(MapKind kind)
{
    const int slot = resolutionSlot(kind);
    if (slot < 0)
        return;
    const float size = kind == MapKind::LocalHidden ? 60.0f : 16.0f;
    Pose pose;
    getCachedPose(pose);
    const RectangleF square(static_cast<float>(pose.x) - size / 2, static_cast<float>(pose.y) - size / 2, size, size);
    const core::Vector2f resolution = gridResolution(kind);
    setMapRequestWindow(pilot_deck::alignRectToGrid(square, resolution.x(), resolution.y()));
}

// Blocks until the area arrives, the wait runs out or the controller stops. On false the caller's
// rectangle is unchanged; an error stored in the reply is thrown by get and passes to the caller.
bool ControllerImpl::getKnownAreaNow(RectangleF& area)
{
    const auto known = getKnownArea(MapType::Bitmap, MapKind::Explorer);
    if (!known.valid() || !readyWhileRunning(known, knownAreaWait))
        return false;
    area = known.get();
    return true;
}

bool ControllerImpl::syncMapArea(MapType type, const RectangleF& area, MapKind kind, float blockSize)
{
    // Sent before the first tile, as a clear that came later would remove tiles already delivered.
    emit signalAgent_.signalClearMap(kind);
    // Tiles are never smaller than 16 a side: a block size of 100 stays as it is, one of 5 becomes
    // 16.
    const float block = std::max(blockSize, 16.0f);
    for (const RectangleF& tile : mapSyncTiles(area, block)) {
        if (!running_)
            break;
        // A failed tile does not stop the others. Only the Explorer map gets a placeholder for it;
        // in the other kinds the tile stays empty after the clear.
        if (!fetchMapTile(type, tile, kind) && kind == MapKind::Explorer)
            fillFailedMapTile(tile, block);
    }
    return true;
}

// Fetches one tile and waits for it. No reply in time, an empty map or an ordinary exception gives
// false, so the caller can go on with the next tile; connection errors pass through.
bool ControllerImpl::fetchMapTile(MapType type, const RectangleF& tile, MapKind kind)
{
    try {
        const auto tileMap = getMap(type, tile, kind);
        if (!tileMap.valid() || !readyWhileRunning(tileMap, mapTileWait))
            return false;
        const Map map = tileMap.get();
        if (map.isNull())
            return false;
        const int slot = resolutionSlot(kind);
        if (slot >= 0 && kind != MapKind::LocalHidden) {
            // The resolution learnt here aligns later windows and sizes the placeholders. The
            // block ends the lock before the signal is sent, so receivers may call gridResolution.
            std::lock_guard<std::mutex> lock(resolutionMutex_);
            gridResolution_[slot] = map.getMapResolution();
        }
        emit signalAgent_.signalMapUpdated(type, kind, map, true);
        return true;
    } catch (const ConnectionLostException&) {
        // Connection errors must reach updateThread, which counts them or stops the run. These
        // handlers stand before the general ones, which would log the error and let the loop try
        // each remaining tile on a dead connection.
        throw;
    } catch (const ConnectionTimeOutException&) {
        throw;
    } catch (const ConnectionFailException&) {
        throw;
    } catch (const system::detail::ExceptionBase& e) {
        classLog().error("asyncGetMap Exception: %s, %s.", e.name().c_str(), e.message().c_str());
    } catch (const std::exception& e) {
        classLog().error("asyncGetMap failed:%s", e.what());
    }
    return false;
}

void ControllerImpl::fillFailedMapTile(const RectangleF& tile, float blockSize)
{
    const float resolution = gridResolution(MapKind::Explorer).x();
    // Zero means no resolution is known, so no grid can be laid out for the tile and it is left
    // empty.
    if (resolution == 0.0f)
        return;
    const Map placeholder = makeFailedMapTile(tile, blockSize, resolution);
    if (!placeholder.isNull())
        emit signalAgent_.signalMapUpdated(MapType::Bitmap, MapKind::Explorer, placeholder, true);
}

} // namespace vemo::robot_platforms::kairon::ctrl
