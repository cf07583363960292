// The status thread (update_thread): on each base tick of the status clock it
// issues the items of the polling table that are always polled and those whose
// named interval ran out, runs the map step, and polls the robot's current
// action, never waiting for a status reply; the replies reach the result
// handlers on the robot client's IO thread. It sorts the cycle's exceptions and
// stops the controller after a lost connection or the sixth connection error.
// Threads: run() is the status thread, started and joined by the work thread;
// pausing and the answer count from any thread.
#pragma once

#include "actions/move_action.h"
#include "controller/map_synchronisation.h"
#include "host_api/controller/nrvn_robot_controller_signal_agent.h"
#include "controller/poll_intervals.h"
#include "controller/update_info_table.h"
#include "host_api/controller/robot_async_request_promise_result.h"
#include "system/util/i_time_provider.h"

#include <boost/shared_ptr.hpp>
#include <boost/thread/future.hpp>

#include <atomic>
#include <cstdint>
#include <functional>

namespace vemo::robot_platforms::kairon::ctrl {

class StatusPoller {
public:
    using ActionFuture = boost::shared_future<pilot_deck::RobotAsyncRequestPromiseResult<actions::MoveAction>>;

    // What the thread asks of its controller, on the status thread.
    struct Robot {
        // The thread ends once this answers false, after the cycle in progress.
        std::function<bool()> running;
        std::function<ActionFuture()> currentAction;
        // Once per cycle.
        std::function<void()> updateDiagnosisProxy;
        // A fatal connection error: ORs in the health bits and stops the controller.
        std::function<void(uint32_t healthBits)> stop;
        // Before the stop that the connection errors past the limit make: the
        // program gives the link up. May be empty.
        std::function<void()> givingUp;
    };

    // Connection errors in a row past this many stop the controller.
    static constexpr int connectionErrorLimit = 5;

    // clock: the status clock, which paces the cycles.
    StatusPoller(Robot robot, const UpdateInfoTable& table, MapSynchronisation& maps, PollIntervals& intervals,
                 pilot_deck::NrvnRobotControllerSignalAgent& agent,
                 boost::shared_ptr<system::util::ITimeProvider> clock);

    // The thread's body; returns when running answers false.
    void run();

    void pause();
    void resume();
    bool isPaused() const;
    // A polled reply reached its handler (robot client's IO thread): the robot
    // still answers, so the connection errors counted so far start again.
    void countAnswer();

    // On the "action" interval: announces the robot's current action (its
    // status, remaining path and milestones; empty when it runs none). The
    // request is answered in a later cycle, so a slow robot does not hold the
    // cycle; one left unanswered for 1 s is dropped. True when it announced.
    bool pollCurrentAction();

private:
    void statusCycle();

    const Robot robot_;
    const UpdateInfoTable& table_;
    MapSynchronisation& maps_;
    PollIntervals& intervals_;
    pilot_deck::NrvnRobotControllerSignalAgent& signals_;
    const boost::shared_ptr<system::util::ITimeProvider> clock_;

    std::atomic<bool> paused_{false};
    // Polled replies that reached their handler since the thread last looked.
    std::atomic<int> answers_{0};
    // Status thread only.
    int connectionErrors_ = 0;
    // The current-action request in flight and when it went out, status-clock ms.
    ActionFuture currentAction_;
    int64_t currentActionSentMs_ = 0;
};

} // namespace vemo::robot_platforms::kairon::ctrl
