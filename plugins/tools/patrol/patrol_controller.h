// The patrol engine: the patrol list, the configuration read at each start, a
// worker thread that sends the selected robot around the list again and again
// (going home to charge on low battery when configured), and a list-sync
// thread that keeps the list in step with the robot's POIs. The threads see
// the robot's data only through the snapshot the GUI thread takes every frame;
// the robot controller is looked up afresh and may be called from any thread.
// Every sleep and robot wait goes through the patrol clock. Public operations
// are safe from any thread; stop and waitWorker are never called from the
// worker itself.
#pragma once

#include "tools/patrol/patrol_clock.h"
#include "tools/patrol/patrol_config.h"
#include "tools/patrol/patrol_list.h"
#include "tools/patrol/patrol_wait_policy.h"

#include "host_api/controller/i_robot_controller.h"
#include "actions/move_action.h"
#include "core/pose_entry.h"
#include "system/util/logger.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

namespace vemo::kairon::pilot_deck {

class IRobotData;
class RobotPatrolPlugin;

class PatrolController {
public:
    // What the threads may know of the selected robot.
    struct RobotSnapshot {
        int batteryPercentage = 0;
        bool isCharging = false;
        bool trackWithObstacleAvoidance = false;
        core::PoseEntryMap pois;
    };

    // Starts the list-sync thread.
    PatrolController(boost::shared_ptr<RobotPatrolPlugin> owner, boost::shared_ptr<IPatrolClock> clock);
    // Stops and waits for both threads.
    virtual ~PatrolController();
    PatrolController(const PatrolController&) = delete;
    PatrolController& operator=(const PatrolController&) = delete;

    // GUI thread, every frame; null data: no robot.
    void updateRobotSnapshot(const IRobotData* data);

    // False for an empty list, a refused configuration or a previous worker
    // still ending after 500 ms; the worker sends the first route.
    bool start();
    // Why a patrol ended without the operator's Stop.
    struct Ending {
        enum class Cause { connectionLost, unanswered, failed };
        Cause cause = Cause::connectionLost;
        // The failed request's exception.
        std::exception_ptr failure;
    };

    // Ends the patrol; cancels only the patrol's own action, and only when a
    // patrol was running; a route or go-home still unanswered is cancelled by
    // the worker once its answer names it. False when no robot controller was found.
    bool stop();
    // The same, for a robot that went away: a running patrol leaves that ending.
    bool stopForLostConnection();
    // The ending of the last patrol, once; none after a Stop.
    boost::optional<Ending> takeEnding();
    void waitWorker();
    bool isRunning() const { return running_; }
    // 0 patrolling, 1 low battery, 2 charging.
    int workerState() const { return workerState_; }
    void setViaTrack(bool viaTrack);

    // GUI thread: the POI must be in the selected robot's map.
    void addToList(const core::PoseEntry& poi);
    void clearList();
    bool isListEmpty() const;
    int orderCount() const;
    PatrolList listSnapshot() const;

private:
    void patrolWorkerLoop();
    bool beginPatrol();
    void workerStatePatrolFun_();
    void lowBatteryState();
    void chargingState();
    void setWorkerState(int state);
    bool isLowBattery() const;
    bool moveActionEnded() const;
    bool pushPositions();
    bool stopWith(boost::optional<Ending> ending);
    // The worker's ending when the last push failed because of the robot.
    void endAfterFailedPush();
    // The first ending of a patrol stays.
    void setEnding(Ending ending);
    // After a stop, waits for the request's answer and cancels the action it started.
    void cancelOnceAnswered(const IRobotController::RequestFuture<actions::MoveAction>& request);
    void listSyncLoop();
    uint64_t workerGeneration();
    // Joins the worker only while it is still the one of that start.
    void waitWorkerOf(uint64_t generation);
    boost::optional<RobotSnapshot> robotSnapshot() const;
    // Waits on the clock in rounds up to the controller's request wait, while running.
    template <typename X>
    boost::optional<X> waitResult(const boost::shared_future<X>& future);
    void setOwnAction(actions::MoveAction* slot, const actions::MoveAction& action);

    const boost::shared_ptr<RobotPatrolPlugin> owner_;
    const boost::shared_ptr<IPatrolClock> clock_;
    // The worker's sleeps end at a stop.
    const IPatrolClock::WakeWhen stopped_{[this] { return !running_; }};
    PatrolWaitPolicy waitPolicy_;
    system::util::Logger logger_{"vemo.kairon.pilot_deck.PatrolController"};
    // Written by start while no worker runs, read by the worker.
    PatrolConfig config_;
    // Worker only: why the last request got no answer, when the robot is why.
    boost::optional<Ending::Cause> pushFailure_;

    std::atomic<bool> running_{false};
    std::atomic<bool> listSyncRunning_{true};
    std::atomic<bool> workerActive_{false};
    std::atomic<int> workerState_{0};

    // Guards the list, the via-track option and the snapshot.
    mutable std::mutex listMutex_;
    PatrolList list_;
    int viaTrack_ = 0;
    boost::optional<RobotSnapshot> snapshot_;

    // The patrol's own actions: the last route's and the go-home in progress.
    mutable std::mutex actionMutex_;
    actions::MoveAction moveAction_;
    actions::MoveAction goHomeAction_;

    mutable std::mutex endingMutex_;
    boost::optional<Ending> ending_;

    // start and waitWorker never join one thread twice.
    std::mutex workerMutex_;
    std::thread worker_;
    uint64_t workerGeneration_ = 0;
    std::thread listSync_;
};

} // namespace vemo::kairon::pilot_deck
