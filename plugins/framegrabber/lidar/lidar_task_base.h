// What every lidar shares of a connection's life: `connect` runs the work
// task on the task host and waits for it to open the device; the work task
// holds the connection open and runs the status task, which calls
// `updateStatus` at most every 17 ms, until `disconnect`, a link loss or a
// failed request ends the tasks. A connect that times out, or a disconnect,
// bumps the generation, so a late work task opens nothing or ends at once.
//
// Threads: the GUI thread (connect, disconnect, getters), the two tasks on
// the host's threads. The tasks keep the lidar alive while they run, so a
// lidar is always held in a boost shared pointer.
#pragma once

#include "framegrabber/lidar/i_lidar.h"
#include "framegrabber/lidar/i_lidar_link_report.h"
#include "framegrabber/lidar/i_lidar_task_host.h"

#include <boost/enable_shared_from_this.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>

namespace vemo::kairon::pilot_deck {

class LidarTaskBase : public ILidar,
                      public ILidarLinkReport,
                      public boost::enable_shared_from_this<LidarTaskBase> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds connectWait{5000};
    static constexpr std::chrono::milliseconds connectSlice{20};
    static constexpr std::chrono::milliseconds workPeriod{100};
    static constexpr std::chrono::milliseconds statusPeriod{4};
    static constexpr std::chrono::milliseconds statusInterval{17};

    explicit LidarTaskBase(LidarTaskHostPtr host);
    ~LidarTaskBase() override;

    int getStatus() override { return status_; }
    bool isConnected() override;
    bool connect() override;
    void disconnect() override;

    // How long connect waits for the work task (connectWait unless set).
    void setConnectWait(std::chrono::milliseconds wait) { connectWait_ = wait; }

    // Opens the device; true at once when already open.
    virtual bool openDevice() = 0;
    // Closes the device whatever the status.
    virtual bool closeDevice() = 0;
    virtual void workTask(uint64_t generation);
    virtual void statusTask();
    // Declared after the four above: an overrider of the second interface
    // takes a slot of its own in this class's table.
    LidarLinkFailure linkFailure() override;

protected:
    // One round of the status task.
    virtual void updateStatus() = 0;
    void setStatus(int status);
    void setLinkFailure(LidarLinkFailure failure);
    // Ends the connection's tasks; any thread, never waits for them.
    void endTasks();
    const LidarTaskHostPtr& taskHost() const { return host_; }

private:
    // Interruptible wait of the tasks and of connect; true when pred held.
    template <class Pred>
    bool waitFor(std::chrono::milliseconds period, Pred pred);
    void wake();
    // The task, holding this lidar alive while it runs.
    std::function<void()> keepingAlive(std::function<void(LidarTaskBase&)> task);
    bool current(uint64_t generation) const { return generation_ == generation; }

    const LidarTaskHostPtr host_;
    std::atomic<int> status_{statusDisconnected};
    std::atomic<bool> running_{false};
    std::atomic<uint64_t> generation_{0};
    std::future<void> workFuture_;
    std::chrono::milliseconds connectWait_ = connectWait;
    std::chrono::steady_clock::time_point lastStatusUpdate_{};
    std::mutex wakeLock_;
    std::condition_variable woken_;
    std::mutex failureLock_;
    LidarLinkFailure failure_;
};

} // namespace vemo::kairon::pilot_deck
