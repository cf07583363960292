#include "framegrabber/lidar/lidar_task_base.h"

#include "system/util/logger.h"

#include <QMetaType>

namespace vemo::kairon::pilot_deck {

LidarTaskBase::LidarTaskBase(LidarTaskHostPtr host) : host_(std::move(host))
{
    qRegisterMetaType<LidarPtr>("boost::shared_ptr<ILidar>");
}

// No task is left to wait for: each holds the lidar alive while it runs.
LidarTaskBase::~LidarTaskBase() = default;

std::function<void()> LidarTaskBase::keepingAlive(std::function<void(LidarTaskBase&)> task)
{
    // The reference goes when the task returns, not when the host drops the
    // task: a future the lidar keeps may hold the task, and with it the lidar.
    return [self = shared_from_this(), task = std::move(task)]() mutable {
        task(*self);
        self.reset();
    };
}

template <class Pred>
bool LidarTaskBase::waitFor(std::chrono::milliseconds period, Pred pred)
{
    std::unique_lock<std::mutex> guard(wakeLock_);
    return woken_.wait_for(guard, period, pred);
}

void LidarTaskBase::wake()
{
    std::lock_guard<std::mutex> guard(wakeLock_);
    woken_.notify_all();
}

void LidarTaskBase::endTasks()
{
    running_ = false;
    wake();
}

void LidarTaskBase::setStatus(int status)
{
    status_ = status;
    emit sigLidarStatusChanged();
}

void LidarTaskBase::setLinkFailure(LidarLinkFailure failure)
{
    std::lock_guard<std::mutex> guard(failureLock_);
    failure_ = std::move(failure);
}

LidarLinkFailure LidarTaskBase::linkFailure()
{
    std::lock_guard<std::mutex> guard(failureLock_);
    return failure_;
}

bool LidarTaskBase::isConnected()
{
    const int status = status_;
    return status != statusDisconnected && status != statusLinkLost;
}

bool LidarTaskBase::connect()
{
    if (running_) return true;
    const uint64_t generation = ++generation_;
    workFuture_ = host_->runTask(keepingAlive([generation](LidarTaskBase& lidar) { lidar.workTask(generation); }));
    // In slices: the task wakes this wait just before its future becomes ready.
    const auto deadline = std::chrono::steady_clock::now() + connectWait_;
    bool ended = false;
    while (!running_ && !ended && std::chrono::steady_clock::now() < deadline) {
        waitFor(connectSlice, [this] { return running_.load(); });
        ended = workFuture_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    if (!running_ && !ended) {
        // The task never got going (no free thread, or an open that hangs): it will open nothing.
        ++generation_;
        endTasks();
        setLinkFailure({LidarLinkFailure::noAnswer,
                        QStringLiteral("not opened within %1 ms").arg(connectWait_.count())});
        return false;
    }
    return running_;
}

void LidarTaskBase::disconnect()
{
    ++generation_;
    endTasks();
    if (workFuture_.valid()) workFuture_.wait();
}

void LidarTaskBase::workTask(uint64_t generation)
{
    const system::util::Logger log("Lidar.workThread");
    log.info("Begin.");
    if (!current(generation) || !openDevice()) {
        log.info("connect failure. End.");
        wake();
        return;
    }
    // A link lost while it opened leaves nothing to run.
    if (!current(generation) || status_ == statusLinkLost) {
        closeDevice();
        log.info("connect failure. End.");
        wake();
        return;
    }
    setLinkFailure({});
    running_ = true;
    wake();
    log.info("start statusUpdateThread_.");
    std::future<void> status = host_->runTask(keepingAlive([](LidarTaskBase& lidar) { lidar.statusTask(); }));
    log.info("start working loop.");
    while (running_ && current(generation)) {
        waitFor(workPeriod, [this, generation] { return !running_ || !current(generation); });
    }
    log.info("end working loop.");
    if (status_ == statusScanning) stopScan();
    endTasks();
    status.wait();
    log.info("status thread joined.");
    closeDevice();
    log.info("End.");
}

void LidarTaskBase::statusTask()
{
    const system::util::Logger log("Controller.updateThread");
    log.info("Begin.");
    while (running_) {
        if (waitFor(statusPeriod, [this] { return !running_; })) break;
        if (std::chrono::steady_clock::now() - lastStatusUpdate_ < statusInterval) continue;
        updateStatus();
        lastStatusUpdate_ = std::chrono::steady_clock::now();
    }
    log.info("End.");
}

} // namespace vemo::kairon::pilot_deck
