/*
 * The worker runs a three-state loop: it sends a route, polls until that move is no longer under
 * way and sends the next, and switches to the go-home and charging states when the battery runs
 * low. running_ ties the threads together: a stop or a worker failure exchanges it to false, and
 * the one that found it true decides the ending. Separate mutexes guard the list with the robot
 * snapshot, the patrol's own actions, the ending and the worker thread, and requests to the robot
 * are made with none of the first three held. A flag that a sleeper waits on is set first, then
 * the clock is woken.
 */
#include "tools/patrol/patrol_controller.h"

#include "tools/patrol/robot_patrol_plugin.h"

#include "host_api/controller/controller.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/controller/ready_within.h"
#include "features/motion_planner/move_option_flag.h"
#include "features/motion_planner/move_options.h"
#include "framework/wide_path.h"

#include <exception>
#include <utility>

namespace vemo::kairon::pilot_deck {

namespace {

namespace motion = features::motion_planner;

// Any other status counts as ended, whatever the reason, and lets the next route go out.
constexpr int32_t underWay = 1;
const std::chrono::milliseconds cycle(1000);
const std::chrono::milliseconds poll(100);
const std::chrono::milliseconds previousWorkerWait(500);
// How long an answer that came after a stop is still waited for, to cancel what it started.
const std::chrono::milliseconds lateAnswerWait(PatrolWaitPolicy::requestWait.count *
                                               PatrolWaitPolicy::requestWait.length.count());

bool isUnderWay(const core::Action& action)
{
    return static_cast<int32_t>(action.getStatus()) == underWay;
}

// Never throws: a failed cancel leaves the action to the robot.
void cancelQuietly(const actions::MoveAction& action)
{
    // Before the first route has been answered the stored action is still empty, so a stop has
    // nothing to cancel.
    if (action.isEmpty()) return;
    try {
        action.cancel();
    } catch (...) {
    }
}

} // namespace

// waitPolicy_ is built from clock_ and stopped_, which the class declares before it; moving it
// above them would hand it members not yet constructed. The thread starts in the body, when every
// member it reads exists.
PatrolController::PatrolController(boost::shared_ptr<RobotPatrolPlugin> owner, boost::shared_ptr<IPatrolClock> clock)
    : owner_(std::move(owner)), clock_(std::move(clock)), waitPolicy_(clock_, stopped_)
{
    listSync_ = std::thread([this] { listSyncLoop(); });
}

// The worker is stopped and joined first, then the list-sync thread is flagged, woken and joined.
// The list-sync thread may be waiting for the same worker at that moment; both joins go through
// workerMutex_, and the second finds nothing joinable.
PatrolController::~PatrolController()
{
    stop();
    waitWorker();
    listSyncRunning_ = false;
    clock_->wakeAll();
    listSync_.join();
}

// The snapshot is built before the lock is taken, so copying the POIs does not hold up the other
// threads. Null data clears it: the battery then never counts as low, the charging states wait,
// and the list is left as it is.
void PatrolController::updateRobotSnapshot(const IRobotData* data)
{
    boost::optional<RobotSnapshot> snapshot;
    if (data) {
        const auto& power = data->getRobotDeviceStatus().powerStatus;
        snapshot = RobotSnapshot{power.batteryPercentage, power.isCharging, data->isTrackWithObstacleAvoidance(),
                                 data->getPois()};
    }
    std::lock_guard<std::mutex> lock(listMutex_);
    snapshot_ = std::move(snapshot);
}

boost::optional<PatrolController::RobotSnapshot> PatrolController::robotSnapshot() const
{
    std::lock_guard<std::mutex> lock(listMutex_);
    return snapshot_;
}

// Nothing of the previous patrol is touched until every check has passed. A start while a patrol
// is running is refused too, because its worker keeps workerActive_ set through the whole wait.
bool PatrolController::start()
{
    if (!owner_ || isListEmpty()) {
        return false;
    }
    std::string refusal;
    const std::wstring path = plugin::widePath(owner_->getPluginDirectory() / "conf/patrol_cfg.json");
    const boost::optional<PatrolConfig> config = readPatrolConfig(path, refusal);
    if (!config) {
        logger_.error("start refused, %s", refusal.c_str());
        return false;
    }
    // At most five sleeps: waited takes the values 0, 100, 200, 300 and 400 and the loop ends at
    // 500.
    for (auto waited = std::chrono::milliseconds(0); workerActive_ && waited < previousWorkerWait; waited += poll) {
        clock_->sleepFor(poll, [this] { return !workerActive_; });
    }
    if (workerActive_) {
        logger_.error("worker, still ending.");
        return false;
    }
    std::lock_guard<std::mutex> lock(workerMutex_);
    // A finished thread stays joinable until it is joined, and assigning a new thread over a
    // joinable one would terminate the process.
    if (worker_.joinable()) {
        worker_.join();
    }
    config_ = *config;
    // Drops an ending nobody collected; since the first ending stays, an old one would hide that
    // of the new patrol.
    takeEnding();
    // Both flags are set before the thread exists: a worker that found running_ false would send
    // no route and end at once.
    running_ = true;
    workerActive_ = true;
    ++workerGeneration_;
    worker_ = std::thread([this] { patrolWorkerLoop(); });
    return true;
}

bool PatrolController::stop()
{
    return stopWith(boost::none);
}

bool PatrolController::stopForLostConnection()
{
    return stopWith(Ending{Ending::Cause::connectionLost, nullptr});
}

bool PatrolController::stopWith(boost::optional<Ending> ending)
{
    bool wasRunning = false;
    actions::MoveAction own;
    {
        // Clearing running_ and copying the action under one lock pairs with setOwnAction, which
        // stores under this lock and reads running_ afterwards. Either this stop sees the new
        // action or the worker sees the stop, so an action answered at that moment is cancelled by
        // at least one of them.
        std::lock_guard<std::mutex> lock(actionMutex_);
        wasRunning = running_.exchange(false);
        own = goHomeAction_.isEmpty() ? moveAction_ : goHomeAction_;
    }
    if (wasRunning && ending) setEnding(std::move(*ending));
    clock_->wakeAll();
    if (wasRunning) cancelQuietly(own);
    // Tells whether a controller exists, not whether a patrol was running or its cancel succeeded.
    return owner_ && owner_->getRobotController() != nullptr;
}

void PatrolController::setEnding(Ending ending)
{
    std::lock_guard<std::mutex> lock(endingMutex_);
    if (!ending_) ending_ = std::move(ending);
}

boost::optional<PatrolController::Ending> PatrolController::takeEnding()
{
    std::lock_guard<std::mutex> lock(endingMutex_);
    boost::optional<Ending> taken;
    taken.swap(ending_);
    return taken;
}

// workerMutex_ stays locked during the join, so a start or another wait blocks until the worker
// has ended. Code on the worker must therefore not take this mutex.
void PatrolController::waitWorker()
{
    std::lock_guard<std::mutex> lock(workerMutex_);
    if (worker_.joinable()) {
        worker_.join();
    }
}

uint64_t PatrolController::workerGeneration()
{
    std::lock_guard<std::mutex> lock(workerMutex_);
    return workerGeneration_;
}

// Say the caller read generation 3 and the user starts again before this lock is taken: start has
// joined worker 3 and counted to 4, the numbers differ, and the new patrol is not waited for.
void PatrolController::waitWorkerOf(uint64_t generation)
{
    std::lock_guard<std::mutex> lock(workerMutex_);
    if (generation == workerGeneration_ && worker_.joinable()) {
        worker_.join();
    }
}

// Read when the next route is built; a route already sent keeps its mode.
void PatrolController::setViaTrack(bool viaTrack)
{
    std::lock_guard<std::mutex> lock(listMutex_);
    viaTrack_ = viaTrack ? 1 : 0;
}

// Only the name of the given POI is used; the stored entry is the one in the robot's current map.
// An unknown name or a missing map leaves the list unchanged.
void PatrolController::addToList(const core::PoseEntry& poi)
{
    const auto pois = owner_ ? owner_->getPoiMap() : boost::none;
    if (!pois) return;
    const auto found = pois->find(poi.name);
    if (found == pois->end()) return;
    std::lock_guard<std::mutex> lock(listMutex_);
    appendToList(list_, found->second);
}

void PatrolController::clearList()
{
    std::lock_guard<std::mutex> lock(listMutex_);
    list_.clear();
}

bool PatrolController::isListEmpty() const
{
    std::lock_guard<std::mutex> lock(listMutex_);
    return list_.empty();
}

int PatrolController::orderCount() const
{
    std::lock_guard<std::mutex> lock(listMutex_);
    // The namespace is needed: the plain name would find this member, which takes no list.
    return pilot_deck::orderCount(list_);
}

PatrolList PatrolController::listSnapshot() const
{
    std::lock_guard<std::mutex> lock(listMutex_);
    return list_;
}

// Exceptions are caught here because one that left the thread function would terminate the
// process. A request the robot rejected arrives this way too, rethrown by waitResult, and becomes
// the ending with cause failed.
void PatrolController::patrolWorkerLoop()
{
    logger_.info("worker, begin.");
    workerState_ = 0;
    try {
        if (!beginPatrol()) {
            // A stop while the first route was on its way is no failure.
            if (running_.exchange(false)) {
                logger_.error("worker, failed to start.");
                endAfterFailedPush();
            } else {
                logger_.info("worker, end.");
            }
        } else {
            while (running_) {
                clock_->sleepFor(cycle, stopped_);
                if (!running_) break;
                switch (workerState_) {
                case 0: workerStatePatrolFun_(); break;
                case 1: lowBatteryState(); break;
                case 2: chargingState(); break;
                default:
                    logger_.error("unknown workerState_: %d.", workerState_.load());
                    workerState_ = 0;
                }
            }
            logger_.info("worker, end.");
        }
    } catch (const std::exception& e) {
        // A failure after a stop is the stop's ending, not the robot's.
        if (running_.exchange(false)) setEnding(Ending{Ending::Cause::failed, std::current_exception()});
        logger_.error("worker, state: %d, exception: %s.", workerState_.load(), e.what());
    } catch (...) {
        if (running_.exchange(false)) setEnding(Ending{Ending::Cause::failed, std::current_exception()});
        logger_.error("worker, state: %d, unknown exception.", workerState_.load());
    }
    // Cleared last, after any ending is stored: once start sees it false, it joins this thread,
    // discards the old ending and launches the next worker.
    workerActive_ = false;
}

bool PatrolController::beginPatrol()
{
    return owner_ && !isListEmpty() && pushPositions();
}

// Stays in this loop while patrolling. The battery is checked every 100 ms and before the route's
// end, so a low battery interrupts a route in progress rather than waiting for it to finish.
void PatrolController::workerStatePatrolFun_()
{
    while (running_) {
        clock_->sleepFor(poll, stopped_);
        if (!running_) return;
        if (isLowBattery()) {
            logger_.warn("low battery when patrol, go home.");
            setWorkerState(1);
            return;
        }
        // The list is looked at only once the move has ended, so after clearList the robot still
        // finishes its current route before the patrol ends.
        if (moveActionEnded() && (isListEmpty() || !pushPositions())) {
            // A stop during the push is no failure.
            if (running_.exchange(false)) {
                logger_.error("workerStatePatrolFun_(), failed to push positions.");
                endAfterFailedPush();
            }
            return;
        }
    }
}

// Each return without a state change is a retry: the worker loop calls this again after its
// one-second cycle. That covers a missing snapshot or controller, an unanswered request and an
// empty action.
void PatrolController::lowBatteryState()
{
    const auto robot = robotSnapshot();
    if (!robot) return;
    // Compared with the upper threshold, not the one that sent the robot home. With the defaults
    // 20 and 60, a robot that left at 20 does not resume at 21 but at 60, which keeps it from
    // swinging between the two states.
    if (robot->batteryPercentage >= config_.batteryPercentageToPatrol) {
        setWorkerState(0);
        return;
    }
    if (robot->isCharging) {
        setWorkerState(2);
        return;
    }
    const auto controller = owner_->getRobotController();
    if (!controller) return;
    const auto request = controller->backHome();
    const auto result = waitResult(request);
    if (!result) {
        cancelOnceAnswered(request);
        return;
    }
    if (result->result.isEmpty()) return;
    const actions::MoveAction goHome = result->result;
    setOwnAction(&goHomeAction_, goHome);
    while (isUnderWay(goHome)) {
        if (!running_) return;
        clock_->sleepFor(cycle, stopped_);
        if (!running_) return;
    }
    // Emptied so that a later stop picks the route's action again instead of this finished one.
    setOwnAction(&goHomeAction_, actions::MoveAction());
    setWorkerState(2);
    // Up to 30 pauses of 100 ms, about 3 s, give the snapshot time to report charging; otherwise
    // chargingState could find the robot not charging yet and send it home again.
    for (int pause = 0; pause < 30 && running_; ++pause) {
        clock_->sleepFor(poll, stopped_);
    }
}

// With the default of 60, a robot at 40 stays here while it charges, goes back to state 1 if
// charging stops, and resumes the patrol at 60.
void PatrolController::chargingState()
{
    const auto robot = robotSnapshot();
    if (!robot) return;
    if (robot->batteryPercentage >= config_.batteryPercentageToPatrol) {
        setWorkerState(0);
    } else if (!robot->isCharging) {
        setWorkerState(1);
    }
}

void PatrolController::setWorkerState(int state)
{
    const int old = workerState_.exchange(state);
    if (old != state) {
        logger_.info("worker state: %d --> %d.", old, state);
    }
}

// With automatic charging off this is false at any level, so states 1 and 2 are never entered. The
// threshold itself counts as low: 20 goes home, 21 does not.
bool PatrolController::isLowBattery() const
{
    if (!config_.automaticallyCharging) return false;
    const auto robot = robotSnapshot();
    return robot && robot->batteryPercentage <= config_.batteryPercentageToGoHome;
}

// Works on a copy, so the status is read without holding actionMutex_.
bool PatrolController::moveActionEnded() const
{
    actions::MoveAction action;
    {
        std::lock_guard<std::mutex> lock(actionMutex_);
        action = moveAction_;
    }
    return action.isEmpty() || !isUnderWay(action);
}

void PatrolController::endAfterFailedPush()
{
    // A route that could not be built is the list's doing, not the robot's.
    if (pushFailure_) setEnding(Ending{*pushFailure_, nullptr});
}

// None has three causes, told apart by pushFailure_: connectionLost for a request that was never
// sent, unanswered for a timeout, and unset when a stop ended the wait on a valid request.
template <typename X>
boost::optional<X> PatrolController::waitResult(const boost::shared_future<X>& future)
{
    pushFailure_ = boost::none;
    const auto outcome = waitPolicy_.wait(future, PatrolWaitPolicy::requestWait, [this] { return running_.load(); });
    if (outcome != plugin::WaitOutcome::ready) {
        // Nothing sent: the controller is not running, so its connection is gone.
        if (!future.valid()) pushFailure_ = Ending::Cause::connectionLost;
        if (outcome == plugin::WaitOutcome::timedOut) pushFailure_ = Ending::Cause::unanswered;
        return boost::none;
    }
    // A failed request rethrows its SDK exception here.
    return future.get();
}

void PatrolController::setOwnAction(actions::MoveAction* slot, const actions::MoveAction& action)
{
    {
        std::lock_guard<std::mutex> lock(actionMutex_);
        *slot = action;
    }
    // A stop that came while the request was on its way did not see this action.
    if (!running_) cancelQuietly(action);
}

// Runs on the worker, which stays active while it waits, so a new start can be refused until the
// late answer arrives or lateAnswerWait has passed. While the patrol is still running it returns
// at once.
void PatrolController::cancelOnceAnswered(const IRobotController::RequestFuture<actions::MoveAction>& request)
{
    if (running_ || !request.valid() ||
        !robot_platforms::kairon::ctrl::readyWithin(request, lateAnswerWait))
        return;
    try {
        cancelQuietly(request.get().result);
    } catch (...) {
        // A failed request started nothing.
    }
}

bool PatrolController::pushPositions()
{
    pushFailure_ = boost::none;
    const auto controller = owner_->getRobotController();
    if (!controller) {
        pushFailure_ = Ending::Cause::connectionLost;
        return false;
    }
    motion::MoveOptions options(0, motion::MOVE_OPTION_APPENDING | motion::MOVE_OPTION_MILESTONE |
                                       motion::MOVE_OPTION_PRECISE);
    PatrolList list;
    bool trackAvoidance = false;
    int viaTrack = 0;
    {
        // List, option and snapshot are copied under one lock, so route and mode belong to the
        // same moment, and the request is sent after it is released.
        std::lock_guard<std::mutex> lock(listMutex_);
        list = list_;
        viaTrack = viaTrack_;
        trackAvoidance = snapshot_ && snapshot_->trackWithObstacleAvoidance;
    }
    // The mode stays 0 without via-track, becomes 1 with it, and 2 when the snapshot also reports
    // obstacle avoidance on tracks; without a snapshot it is 1.
    if (viaTrack == 1) {
        options.mode = 1;
        options.addFlag(motion::MOVE_OPTION_KEY_POINTS);
        if (trackAvoidance) {
            options.mode = 2;
            options.addFlag(motion::MOVE_OPTION_KEY_POINTS_WITH_OA);
        }
    }
    const auto route = buildRoute(list);
    if (!route) {
        actions::MoveAction own;
        {
            std::lock_guard<std::mutex> lock(actionMutex_);
            own = moveAction_;
        }
        cancelQuietly(own);
        return false;
    }
    // A stop that came while the last route's end was being read sends no new one;
    // one that comes while this route is on its way cancels it once answered.
    if (!running_) return false;
    const auto request = controller->moveTo(*route, options);
    const auto result = waitResult(request);
    if (!result) {
        cancelOnceAnswered(request);
        return false;
    }
    setOwnAction(&moveAction_, result->result);
    return true;
}

void PatrolController::listSyncLoop()
{
    try {
        while (listSyncRunning_) {
            clock_->sleepFor(poll, [this] { return !listSyncRunning_; });
            if (!listSyncRunning_) break;
            bool removed = false;
            {
                std::lock_guard<std::mutex> lock(listMutex_);
                // Also refreshes the stored poses, which take effect with the next route. Without
                // a snapshot the list is kept, so losing the robot does not empty it.
                if (snapshot_) removed = syncWithPois(list_, snapshot_->pois);
            }
            // The route under way was built with the removed POI, so the patrol is stopped rather
            // than continued on a list that no longer matches.
            if (removed) {
                // A patrol the user starts right after this stop is not waited for.
                const uint64_t stopped = workerGeneration();
                stop();
                waitWorkerOf(stopped);
            }
        }
    } catch (...) {
        running_ = false;
        listSyncRunning_ = false;
    }
}

} // namespace vemo::kairon::pilot_deck
