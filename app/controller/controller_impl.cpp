/*
 * Runs one robot connection on a work thread: it connects, asks for configuration, optional items
 * and device information, fulfils the connect promise, waits for setPollIntervals, starts the
 * status poller on a second thread and sweeps stale requests until running_ falls. Answers arrive
 * on the client's IO thread and pass through the handlers of the item table into cache_. The map
 * and poller members reach the robot through lambdas over this object. Stopping means lowering
 * running_ and waking the sleepers; the work thread itself does the cleanup.
 */
#include "controller/controller_impl.h"

#include "context/steady_time_provider.h"
#include "controller/controller_impl_log.h"
#include "controller/status_schedule.h"
#include "features/artifact_provider/artifact_usage.h"
#include "robot_platforms/detail/kairon_error_handler.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/clocks.h"
#include "system/util/json_text.h"
#include "system/util/logger.h"

#include <boost/system/error_code.hpp>

#include <exception>
#include <utility>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using features::location_provider::MapKind;
using features::location_provider::MapType;
using pilot_deck::RobotAsyncRequestPromiseResult;
using std::chrono::milliseconds;
using Item = UpdateInfoItem;

// The longest single sleep while waiting for setPollIntervals; wake() normally ends it sooner.
constexpr milliseconds initialisedPollPeriod{100};
// How often a connect attempt looks at running while it waits.
constexpr milliseconds connectPollPeriod{20};

// Set at the start of a work thread and null on other threads, the status thread included. It
// holds the controller and not a mere flag, so that the work thread of one controller is not taken
// for that of another.
thread_local const ControllerImpl* workThreadOf = nullptr;

// Gives the map type that must go with a kind in a map request. Explorer, sweep, hidden and local
// hidden maps take the default, so a new kind is requested as a bitmap unless it gets a case of
// its own.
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

} // namespace

// Members are built in the order of their declaration, not in the order written here, so
// statusTime_ must stay declared ahead of pollIntervals_, whose lambda copies it. The other
// lambdas hold a bare this and must not be called once the controller has ended.
ControllerImpl::ControllerImpl(ControllerOptions options)
    : options_(std::move(options)),
      // Never started, so it counts from the steady clock's own origin.
      statusTime_(options_.statusTime ? options_.statusTime : system::util::SteadyTimeProvider::create()),
      pollIntervals_([time = statusTime_] { return time->elapsedNanoseconds(); }),
      cache_(signalAgent_, pollIntervals_, updateInfo_),
      maps_(MapSynchronisation::Robot{[this] { return getKnownArea(MapType::Bitmap, MapKind::Explorer); },
                                      [this](MapType type, const RectangleF& tile, MapKind kind) {
                                          return getMap(type, tile, kind);
                                      },
                                      [this] { return cache_.pose(); }, [this] { return running_.load(); },
                                      [this](MapType type, const RectangleF& area, MapKind kind, float blockSize) {
                                          return syncMapArea(type, area, kind, blockSize);
                                      },
                                      [this](float x, float y, float size) { fillFailedMapTile(x, y, size); }},
            updateInfo_, signalAgent_, statusTime_),
      poller_(StatusPoller::Robot{[this] { return running_.load(); }, [this] { return getCurrentAction(); },
                                  [this] { updateDiagnosisProxy(); },
                                  [this](uint32_t healthBits) {
                                      // The bits go in first, so the cause is in the health word
                                      // before the loop ends. Only the flag is lowered here: the
                                      // work thread then joins the status thread and cleans up.
                                      setHealthStatus(healthBits, false);
                                      stopRunning();
                                  },
                                  [this] { answers_.linkGivenUp(); }},
              updateInfo_, maps_, pollIntervals_, signalAgent_, statusTime_)
{
    // Done in the body because the handlers refer to cache_, answers_ and poller_, which all exist
    // by now.
    buildUpdateInfoTable();
}

ControllerImpl::~ControllerImpl()
{
    // A request still in flight can hold an item handler, and the handlers use this object and its
    // members. They are closed here, while those members still exist.
    closeHandlers();
}

// Becomes true at the successful end of connectAndInit, which may be before setPollIntervals is
// called. It can stay true for a moment after stopRunning, until the work thread winds the
// connection down.
bool ControllerImpl::isConnected() const
{
    return state_ == ControllerState::connected;
}

pilot_deck::NrvnRobotControllerSignalAgent* ControllerImpl::getSignalAgent()
{
    return &signalAgent_;
}

// The intervals must be in place before initialised_ rises, since that flag lets the work thread
// start the poller. beginConnection lowers the flag again, so this is needed once per connection,
// and a call made before beginConnection is lost.
void ControllerImpl::setPollIntervals()
{
    pollIntervals_.installDefaults();
    initialised_ = true;
    wake();
}

uint32_t ControllerImpl::getHealthStatus() const
{
    return healthStatus_;
}

void ControllerImpl::setHealthStatus(uint32_t bits, bool replace)
{
    uint32_t previous = healthStatus_.load();
    uint32_t next = 0;
    // When another thread changes the word in between, the exchange fails, reloads previous, and
    // next is worked out again. The signal therefore carries the very pair that was swapped. ORing
    // 0x80000004 into 0x80000008 gives 0x8000000C; doing it again changes nothing and emits
    // nothing.
    do {
        next = replace ? bits : (previous | bits);
    } while (!healthStatus_.compare_exchange_weak(previous, next));
    if (next != previous)
        emit signalAgent_.signalHealthStatusChanged(previous, next);
}

void ControllerImpl::clearHealthStatus(uint32_t bits)
{
    // fetch_and returns the word as it was just before this change, so the emitted pair belongs to
    // this call even when other threads change the word too. Clearing bits that are not set emits
    // nothing.
    const uint32_t previous = healthStatus_.fetch_and(~bits);
    const uint32_t next = previous & ~bits;
    if (next != previous)
        emit signalAgent_.signalHealthStatusChanged(previous, next);
}

std::string ControllerImpl::getSdkVersionString() const
{
    return "4.3.0_dev";
}

void ControllerImpl::getCachedDeviceInfo(ControllerDeviceInfo& info)
{
    // The same lock under which connectAndInit stores the information, so a reader gets a whole
    // set and not a half-written one.
    std::lock_guard<std::recursive_mutex> lock(deviceInfoMutex_);
    info = deviceInfo_;
}

// Must run before runWorkThread and after the previous work thread has ended: the new thread tests
// running_ in its waits and fulfils connectPromise_. Each connection gets a promise of its own,
// because a promise yields its future once and takes one result.
boost::shared_future<Controller::AsyncConnectResult> ControllerImpl::beginConnection()
{
    running_ = true;
    initialised_ = false;
    // A new connection starts afresh: the requests of the last one failed with its
    // end, and that failure must not count against this one.
    updateInfo_.startConnection();
    answers_.reset();
    connectPromise_ = std::make_shared<boost::promise<AsyncConnectResult>>();
    state_ = ControllerState::connecting;
    return connectPromise_->get_future().share();
}

// The thread holds a bare this, so whoever receives it must join it before the controller ends.
// The mark is set ahead of everything else, so onWorkThread answers correctly during the connect
// attempt too.
std::thread ControllerImpl::runWorkThread()
{
    return std::thread([this] {
        workThreadOf = this;
        workThread();
    });
}

// Asks for the end and returns at once. Cleanup, state change and the disconnected signal follow
// on the work thread.
void ControllerImpl::stopRunning()
{
    running_ = false;
    wake();
}

bool ControllerImpl::onWorkThread() const
{
    return workThreadOf == this;
}

// Callers change their flag first and call this afterwards. Without the lock, a change falling
// between a sleeper's test and its wait would go unnoticed until the period ran out.
void ControllerImpl::wake()
{
    // Taking the lock orders the flag change before a sleeper's next test.
    { std::lock_guard<std::mutex> lock(wakeMutex_); }
    wakeUp_.notify_all();
}

// Returns at once when done already holds, and a spurious wake-up does not shorten the sleep. The
// end of the period and a true done look alike to the caller, which must test its flags again.
// done runs with wakeMutex_ held, so it must not call wake().
void ControllerImpl::sleepUnless(milliseconds period, const std::function<bool()>& done)
{
    std::unique_lock<std::mutex> lock(wakeMutex_);
    wakeUp_.wait_for(lock, period, done);
}

// Returns a copy, since a later connect overwrites the field from the work thread.
QString ControllerImpl::robotId() const
{
    std::lock_guard<std::recursive_mutex> lock(deviceInfoMutex_);
    return robotId_;
}

// ORs the bits in, so a cause recorded earlier, such as the poller's, stays in the word beside the
// new one. The next successful connect clears them all.
void ControllerImpl::finishDisconnected(uint32_t healthBits)
{
    setHealthStatus(healthBits, false);
    running_ = false;
    state_ = ControllerState::disconnected;
}

void ControllerImpl::workThread()
{
    const system::util::Logger log("Controller.work_thread");
    log.info("workThread_ Begin.");
    // A failed attempt has already cleaned up, set the state and fulfilled the promise, so nothing
    // is left to do here.
    if (connectAndInit().code != 0)
        return;
    // Connected, but the owner has not yet called setPollIntervals. A disconnect in this phase
    // finds no status thread to join and ends without signalRobotControllerDisconnected.
    while (!initialised_) {
        if (!running_) {
            cleanup();
            finishDisconnected(HealthStatusDisconnected);
            return;
        }
        sleepUnless(initialisedPollPeriod, [this] { return !running_ || initialised_; });
    }
    log.info("start status_update_proc_.");
    // A thread of its own: the global pool has a thread per core and two robots would starve it.
    statusThread_ = std::thread([this] { poller_.run(); });
    log.info("start working loop.");
    while (running_) {
        // One clock reading serves both checks. A pose request that went stale is reported to
        // answers_ as unanswered, the counterpart of the answered() call in the pose handler.
        const int64_t now = system::util::steadyClockMilliseconds();
        // Looked at before the sweep resets it with the rest.
        if (updateInfo_.task(Item::RobotPose).resetIfStale(now))
            answers_.unanswered();
        // A pose request reset just above is no longer pending, so the sweep passes it over.
        updateInfo_.sweepStale(now);
        sleepUnless(staleSweepPeriod, [this] { return !running_; });
    }
    log.info("end working loop.");
    running_ = false;
    // Set before the join, which can take a while, so that isConnected is already false during it.
    state_ = ControllerState::stopping;
    // The poller must have ended before cleanup takes the client away from under it.
    statusThread_.join();
    cleanup();
    finishDisconnected(HealthStatusDisconnected);
    // Comes last, so a receiver finds the state disconnected and the cleanup done. The id is still
    // the one stored by the connect.
    emit signalAgent_.signalRobotControllerDisconnected(robotId());
    log.info("workThread_ End.");
}

// Waits in slices of 20 ms, so a disconnect is noticed within about one slice and not at the
// deadline. running_ is tested first: a disconnect at the deadline counts as a lost connection,
// not as a time-out.
void ControllerImpl::awaitConnection(const boost::shared_future<RobotAsyncRequestPromiseResult<void>>& connected)
{
    const auto deadline = std::chrono::steady_clock::now() + options_.connectDeadline;
    while (connected.wait_for(boost::chrono::milliseconds(connectPollPeriod.count())) != boost::future_status::ready) {
        if (!running_)
            throw ConnectionLostException("disconnected while connecting");
        if (std::chrono::steady_clock::now() >= deadline)
            throw ConnectionTimeOutException("connection timeout");
    }
    // The future is ready, so this does not block; it rethrows the failure of the connection, if
    // there was one.
    connected.get();
}

// Runs the whole attempt on the work thread and always returns a result. The code starts at 1 and
// keeps that value when a step throws; only the sensor answer at the end turns it into 0 or 2.
// Each catch picks the message and the health bits, and the shared ending below them does the
// cleanup.
Controller::AsyncConnectResult ControllerImpl::connectAndInit()
{
    const system::util::Logger log("Controller.connectAndInit_");
    AsyncConnectResult result;
    uint32_t failureBits = 0;
    try {
        awaitConnection(connect());
        attachDiagnosisProxy();
        // Silence may still be a robot that is slow; bytes of another protocol in that time are none.
        if (!requestUpdateInfo(static_cast<int32_t>(UpdateInfoItem::RobotConfig), true) && heardOnlyOtherProtocol())
            robot_platforms::detail::KaironErrorHandler::throwOnError(
                boost::system::errc::make_error_code(boost::system::errc::protocol_error));
        // The return values are not used: a configuration or feature text that is missing or
        // cannot be parsed does not end the attempt.
        refreshBinaryConfig();
        refreshRobotFeaturesInfo();
        // Settles, before the first status cycle, which of the optional items this robot has.
        for (const UpdateInfoItem item :
             {UpdateInfoItem::RobotPose, UpdateInfoItem::UwbMap, UpdateInfoItem::RectangleAreaMap,
              UpdateInfoItem::LoopClosureFlag, UpdateInfoItem::VirtualTrack, UpdateInfoItem::RobotTrack,
              UpdateInfoItem::Pois})
            requestUpdateInfo(static_cast<int32_t>(item), true);
        // A disconnect cuts the waits of connecting short; the attempt ends there.
        if (!running_)
            throw ConnectionLostException("disconnected while connecting");
        // Collected outside the lock: it may wait for the robot for seconds.
        const ControllerDeviceInfo info = collectDeviceInfo();
        {
            // Held only for the two assignments, so readers on other threads are not kept waiting
            // by the robot.
            std::lock_guard<std::recursive_mutex> lock(deviceInfoMutex_);
            deviceInfo_ = info;
            robotId_ = QString::fromStdString(info.robotId);
        }
        log.info("get SDK/KDK Version. kdk version:%s", info.kdkVersion.c_str());
        // Tested again because collecting may have taken seconds. With running_ down, the sensor
        // wait below could give up at once and the disconnect would be reported as code 2, missing
        // sensors.
        if (!running_)
            throw ConnectionLostException("disconnected while connecting");
        if (requestUpdateInfo(static_cast<int32_t>(UpdateInfoItem::SensorInfo), true)) {
            log.info("connect and init OK.");
            // Replaces the word instead of adding to it, which drops the bits left by earlier
            // failed attempts or disconnects.
            setHealthStatus(0, true);
            state_ = ControllerState::connected;
            result.code = 0;
        } else {
            result.code = 2;
            result.message = "Failed to get sensors info.";
            result.failure = ConnectionFailure::noAnswer;
        }
    } catch (const ConnectionFailException& e) {
        log.error("ConnectionFailException: %s.", e.message().c_str());
        result.message = "Connect closed by the server : " + e.fullText();
        // This exception brings its own kind of failure; for the other SDK exceptions
        // connectionFailureOf derives it from the class.
        result.failure = e.failure();
        failureBits = HealthStatusDisconnected;
    } catch (const system::detail::ExceptionBase& e) {
        log.error("ExceptionBase: %s.", e.message().c_str());
        result.message = "ExceptionBase in controller thread : " + e.fullText();
        result.failure = connectionFailureOf(e);
        failureBits = HealthStatusDisconnected;
    } catch (const std::exception& e) {
        log.error("Exception: %s.", e.what());
        result.message = std::string("Exception in controller thread : \n") + e.what();
        // For failures outside the SDK classes: a std::bad_alloc, for example, ends the attempt
        // with code 1 and HealthStatusFailure, and result.failure keeps its default.
        failureBits = HealthStatusFailure;
    } catch (...) {
        log.error("Unknown Exception.");
        result.message = "Exception in controller thread : \nUnknown Exception";
        failureBits = HealthStatusUnknownError;
    }
    // Missing sensor information ends the connection like finishDisconnected, but leaves the
    // health word as it is.
    if (result.code == 2) {
        cleanup();
        running_ = false;
        state_ = ControllerState::disconnected;
    } else if (result.code != 0) {
        // A failed attempt ends for good: nothing is sent through an empty client.
        cleanup();
        finishDisconnected(failureBits);
    }
    // Fulfilled after cleanup and state change, so whoever waits on the future sees a settled
    // controller and may connect anew. Dropping the promise leaves the shared state to the futures
    // that still hold it.
    if (connectPromise_) {
        connectPromise_->set_value(result);
        connectPromise_.reset();
    }
    return result;
}

// Makes the task of one item and files it in the table. The request function runs when the item is
// issued; the handler runs on the client's IO thread when the value arrives, before the task's
// future becomes ready.
template <typename T>
void ControllerImpl::addUpdateInfo(Item item, const char* name, int32_t timeoutMs, bool mayBeUnsupported,
                                   typename AsyncTask<T>::RequestFunction request,
                                   typename AsyncTask<T>::ResultHandler handler)
{
    const auto task = AsyncTask<T>::create(timeoutMs, mayBeUnsupported, name);
    task->requestFunction = std::move(request);
    task->resultHandler = gated<T>([this, handler = std::move(handler)](const T& value) {
        // Counted before the handler runs, so an answer counts even when the handler throws.
        poller_.countAnswer();
        handler(value);
    });
    // Filed only when both functions are set, since the task calls requestFunction without testing
    // it.
    updateInfo_.set(item, task);
}

// Binds each item to its request, its time-out, its handler and the flag that says whether a robot
// may lack it. With true, an unsupported answer switches the item off for the rest of the
// connection; with false, it is asked again. Choose false only for what every robot must answer.
void ControllerImpl::buildUpdateInfoTable()
{
    namespace sr = features::system_resource;
    namespace is = features::impact_sensor;
    using SensorValues = std::map<int32_t, is::ImpactSensorValue>;
    using Resource = robot_platforms::detail::objects::SystemResourceInfo;
    constexpr auto quick = static_cast<int32_t>(quickItemTimeout.count());
    constexpr auto slow = static_cast<int32_t>(slowItemTimeout.count());
    // The handlers outlive this function. Capturing these references by reference binds the
    // handlers to the members themselves, not to the local names.
    StatusCache& cache = cache_;
    AnswerWatch& answers = answers_;

    // The pose also serves as the sign of life: answered() comes first, so the link counts as
    // alive even if handling the pose throws. The work thread watches this same item for stale
    // requests.
    addUpdateInfo<Pose>(Item::RobotPose, "robot_pose", quick, false,
                        [this](const auto& done) { return requestGetPose(done); },
                        [&cache, &answers](const Pose& pose) {
                            answers.answered();
                            cache.handleRobotPose(pose);
                        });
    addUpdateInfo<std::string>(Item::RobotConfig, "robot_config", quick, true,
                               [this](const auto& done) { return requestGetRobotConfig(done); },
                               [&cache](const std::string& text) { cache.handleRobotConfig(text); });
    addUpdateInfo<boost::optional<Pose>>(Item::HomePose, "home_pose", quick, true,
                                         [this](const auto& done) { return requestGetHomePose(done); },
                                         [&cache](const boost::optional<Pose>& pose) { cache.handleHomePose(pose); });
    addUpdateInfo<bool>(Item::MappingFlag, "mapping_flag", quick, false,
                        [this](const auto& done) { return requestGetMapUpdate(MapKind::Explorer, done); },
                        [&cache](const bool& on) { cache.handleCtrlFlag(on, mapping); });
    addUpdateInfo<bool>(Item::LocalizationFlag, "localization_flag", quick, false,
                        [this](const auto& done) { return requestGetMapLocalization(done); },
                        [&cache](const bool& on) { cache.handleCtrlFlag(on, localization); });
    // The same request as for the mapping flag, with another map kind; the handler tells the two
    // apart by the flag it passes on.
    addUpdateInfo<bool>(Item::UwbMappingFlag, "uwbmapping_flag", quick, false,
                        [this](const auto& done) { return requestGetMapUpdate(MapKind::Uwb, done); },
                        [&cache](const bool& on) { cache.handleCtrlFlag(on, uwbmapping); });
    addUpdateInfo<bool>(Item::LoopClosureFlag, "loopclosure_flag", quick, true,
                        [this](const auto& done) { return requestGetLoopClosure(done); },
                        [&cache](const bool& on) { cache.handleCtrlFlag(on, loopclosure); });
    addUpdateInfo<Path>(Item::RobotTrack, "robot_track", quick, true,
                        [this](const auto& done) { return requestRobotTrack(done); },
                        [&cache](const Path& path) { cache.handleRobotTrack(path); });
    addUpdateInfo<sr::LaserScan>(Item::LaserScan, "laserscan", quick, false,
                                 [this](const auto& done) { return requestGetLaserScan(done); },
                                 [&cache](const sr::LaserScan& scan) { cache.handleLaserScan(scan); });
    addUpdateInfo<std::vector<is::ImpactSensorInfo>>(
        Item::SensorInfo, "sensor_info", quick, false, [this](const auto& done) { return requestGetImpactSensors(done); },
        [&cache](const std::vector<is::ImpactSensorInfo>& sensors) { cache.handleImpactSensorsInfo(sensors); });
    addUpdateInfo<SensorValues>(Item::SensorValue, "sensor_value", quick, false,
                                [this](const auto& done) { return requestGetImpactSensorValues(done); },
                                [&cache](const SensorValues& values) { cache.handleImpactSensorValues(values); });
    addUpdateInfo<std::vector<core::SensorBriefInfo>>(
        Item::SensorBriefInfo, "sensor_brief_info", quick, true,
        [this](const auto& done) { return requestGetSensorsBriefInfo(done); },
        [&cache](const std::vector<core::SensorBriefInfo>& info) { cache.handleSensorsBriefInfo(info); });
    addUpdateInfo<sr::BaseHealthInfo>(Item::BaseHealth, "base_health", quick, false,
                                      [this](const auto& done) { return requestGetRobotHealth(done); },
                                      [&cache](const sr::BaseHealthInfo& health) { cache.handleBaseHealthInfo(health); });
    addUpdateInfo<std::vector<Line>>(Item::VirtualWall, "virtual_wall", quick, false,
                                     [this](const auto& done) { return requestGetLines(ArtifactUsage::VirtualWall, done); },
                                     [&cache](const std::vector<Line>& lines) { cache.handleVirtualWalls(lines); });
    // Shares its request with the virtual walls and differs in the usage. Walls are required,
    // tracks are optional.
    addUpdateInfo<std::vector<Line>>(Item::VirtualTrack, "virtual_track", quick, true,
                                     [this](const auto& done) { return requestGetLines(ArtifactUsage::VirtualTrack, done); },
                                     [&cache](const std::vector<Line>& lines) { cache.handleVirtualTracks(lines); });
    // kind and partial are captured by value because they are parameters of this call, while the
    // lambdas live on in the table. One kind drives both the request and the handling, so the two
    // cannot drift apart.
    const auto addMap = [this, &cache](Item item, const char* name, bool mayBeUnsupported, MapKind kind, bool partial) {
        addUpdateInfo<Map>(item, name, slow, mayBeUnsupported,
                           [this, kind](const auto& done) { return requestMapOfKind(kind, done); },
                           [&cache, kind, partial](const Map& map) { cache.handleMap(map, kind, partial); });
    };
    addMap(Item::ExplorerMap, "explorer_map", false, MapKind::Explorer, true);
    addMap(Item::SweepMap, "sweep_map", false, MapKind::Sweep, true);
    addMap(Item::HiddenMap, "hidden_map", false, MapKind::Hidden, true);
    addMap(Item::UwbMap, "uwb_map", true, MapKind::Uwb, false);
    addMap(Item::LocalHiddenMap, "local_hidden_map", true, MapKind::LocalHidden, false);
    addUpdateInfo<sr::PowerStatus>(Item::PowerStatus, "power_status", quick, true,
                                   [this](const auto& done) { return requestGetPowerStatus(done); },
                                   [&cache](const sr::PowerStatus& status) { cache.handlePowerStatus(status); });
    addUpdateInfo<Resource>(Item::SystemResource, "system_resource", quick, false,
                            [this](const auto& done) { return requestGetSystemResource(done); },
                            [&cache](const Resource& info) { cache.handleSystemResource(info); });
    addUpdateInfo<int>(Item::LocalizationQuality, "localization_quality", quick, false,
                       [this](const auto& done) { return requestGetLocalizationQuality(done); },
                       [&cache](const int& quality) { cache.handleLocalizationQuality(quality); });
    // Through mapTypeOfKind, this item is requested as ImageFeatures and the next one as
    // RectangleArea, while the five maps above go out as Bitmap, except the Uwb map, which goes
    // out as Points.
    addMap(Item::MakerMap, "maker_map", true, MapKind::Maker, true);
    addMap(Item::RectangleAreaMap, "rectangle_area_map", true, MapKind::RectangleArea, false);
    addUpdateInfo<PoseEntryMap>(Item::Pois, "pois", slow, true,
                                [this](const auto& done) { return requestGetPois(done); },
                                [&cache](const PoseEntryMap& pois) { cache.handlePois(pois); });
    addUpdateInfo<std::vector<PoseEntry>>(Item::HomeDocks, "home_docks", quick, true,
                                          [this](const auto& done) { return requestGetHomeDocks(done); },
                                          [&cache](const std::vector<PoseEntry>& docks) { cache.handleHomeDocks(docks); });
}

// The window is asked of maps_ at each sending, so a poll uses the window valid at that moment and
// not the one from when the table was built.
ControllerImpl::Future<ControllerImpl::Map> ControllerImpl::requestMapOfKind(MapKind kind,
                                                                           const ResultHandler<Map>& handler)
{
    return requestGetMapData(mapTypeOfKind(kind), maps_.mapRequestWindow(), kind, handler);
}

ControllerImpl::Future<ControllerImpl::Path> ControllerImpl::requestRobotTrack(const ResultHandler<Path>& handler)
{
    // Read at each sending, so the request uses whatever index the cache holds by then.
    return requestGetRobotTrack(cache_.robotTrackIndex(), handler);
}

// Hands running_ along as the condition for waiting, so that a disconnect can cut a wait short.
// index is the number of an UpdateInfoItem.
bool ControllerImpl::requestUpdateInfo(int32_t index, bool wait)
{
    return updateInfo_.request(index, wait, [this] { return running_.load(); });
}

// A task counts as supported until an answer switches it off, so true tells nothing before the
// item has been asked on this connection.
bool ControllerImpl::isUpdateInfoSupported(int32_t index) const
{
    return updateInfo_.isSupported(index);
}

// This item and those of the four questions below are among the ones connectAndInit waits for, so
// the answer is normally settled once the controller is connected.
bool ControllerImpl::isUwbMapSupported() const
{
    return updateInfo_.isSupported(Item::UwbMap);
}

bool ControllerImpl::isVirtualTrackSupported() const
{
    return updateInfo_.isSupported(Item::VirtualTrack);
}

bool ControllerImpl::isRobotTrackSupported() const
{
    return updateInfo_.isSupported(Item::RobotTrack);
}

bool ControllerImpl::isRectangleAreaMapSupported() const
{
    return updateInfo_.isSupported(Item::RectangleAreaMap);
}

bool ControllerImpl::isLoopClosureSupported() const
{
    return updateInfo_.isSupported(Item::LoopClosureFlag);
}

int64_t ControllerImpl::pollIntervalMs(const std::string& name) const
{
    return pollIntervals_.intervalMs(name);
}

// Affects the poller alone: the work thread keeps sweeping, so requests already sent still go
// stale while paused.
void ControllerImpl::pauseStatusUpdate()
{
    poller_.pause();
}

void ControllerImpl::resumeStatusUpdate()
{
    poller_.resume();
}

bool ControllerImpl::isStatusUpdatePaused() const
{
    return poller_.isPaused();
}

void ControllerImpl::requestFullMapSync()
{
    maps_.requestFullMapSync();
}

void ControllerImpl::requestFullMapSyncAfter(std::chrono::nanoseconds delay)
{
    maps_.requestFullMapSyncAfter(delay);
}

bool ControllerImpl::isFullMapSyncPending() const
{
    return maps_.isFullMapSyncPending();
}

void ControllerImpl::setUwbMapPolling(bool enable)
{
    maps_.setUwbMapPolling(enable);
}

core::Vector2f ControllerImpl::gridResolution(MapKind kind) const
{
    return maps_.gridResolution(kind);
}

void ControllerImpl::setRegionSweepMark()
{
    cache_.setRegionSweepMark();
}

uint32_t ControllerImpl::getCtrlFlags() const
{
    return cache_.getCtrlFlags();
}

void ControllerImpl::getCachedBinaryConfig(Json::Value& config) const
{
    cache_.getCachedBinaryConfig(config);
}

void ControllerImpl::getCachedRobotConfig(Json::Value& config) const
{
    cache_.getCachedRobotConfig(config);
}

void ControllerImpl::getCachedRobotFeaturesInfo(Json::Value& info) const
{
    cache_.getCachedRobotFeaturesInfo(info);
}

void ControllerImpl::getCachedImpactSensorsInfo(std::vector<features::impact_sensor::ImpactSensorInfo>& sensors) const
{
    cache_.getCachedImpactSensorsInfo(sensors);
}

void ControllerImpl::getCachedPose(Pose& pose) const
{
    cache_.getCachedPose(pose);
}

// Waits for a text answer and parses it into value. An empty future, no answer in time, unreadable
// text and a failed request all give false; SDK and standard exceptions raised while waiting or
// reading are logged and go no further. parseMessage is a format with one %s for the parser's
// errors.
bool ControllerImpl::readJsonText(const Future<std::string>& text, const char* operation, const char* parseMessage,
                                  Json::Value& value)
{
    bool parsed = false;
    try {
        // An empty future has nothing to wait for, so valid() is tested first. Once the wait has
        // succeeded, get() returns or throws without blocking.
        if (text.valid() && readyWhileRunning(text, options_.deviceInfoWait)) {
            std::string errors;
            parsed = system::util::parseJsonText(text.get(), value, &errors);
            if (!parsed) {
                controllerImplLog().error(parseMessage, errors.c_str());
                // Drops whatever the parser had filled in before it failed, so the caller gets a
                // null value and not half a document.
                value = Json::Value();
            }
        }
    } catch (const UnsupportedCommandException&) {
        controllerImplLog().warn("unsupported by the robot: %s", operation);
    } catch (const system::detail::ExceptionBase& e) {
        controllerImplLog().error("ExceptionBase: %s.", e.fullText().c_str());
    } catch (const std::exception& e) {
        controllerImplLog().error("std exception: %s.", e.what());
    }
    return parsed;
}

bool ControllerImpl::refreshBinaryConfig()
{
    Json::Value config;
    const bool parsed = readJsonText(getBinaryConfig(), "getBinaryConfig", "failed to parse binary config: %s", config);
    // Passed on after a failure too; config is then null.
    cache_.setBinaryConfig(config);
    return parsed;
}

// maps_ also comes through here by way of the callback given in the constructor and then lands in
// maps_ again. Whatever is added here runs for those calls as well; the same holds for
// fillFailedMapTile.
bool ControllerImpl::syncMapArea(MapType type, RectangleF area, MapKind kind, float blockSize)
{
    return maps_.syncMapArea(type, area, kind, blockSize);
}

void ControllerImpl::fillFailedMapTile(float x, float y, float size)
{
    maps_.fillFailedMapTile(x, y, size);
}

// Works as refreshBinaryConfig does: the cache is given the result either way, and false means
// that info is null.
bool ControllerImpl::refreshRobotFeaturesInfo()
{
    Json::Value info;
    const bool parsed =
        readJsonText(getRobotFeaturesInfo(), "getRobotFeaturesInfo",
                     "failed to parse json string of robot features info: %s", info);
    cache_.setRobotFeaturesInfo(info);
    return parsed;
}

} // namespace vemo::robot_platforms::kairon::ctrl
