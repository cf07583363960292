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
#include <memory>
#include <mutex>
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
