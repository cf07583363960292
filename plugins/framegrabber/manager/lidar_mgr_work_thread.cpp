/*
 * Runs prune, then sleeps until the period is over or end wakes it.
 */
#include "framegrabber/manager/lidar_mgr_work_thread.h"

#include "framegrabber/manager/lidar_manager.h"

#include <chrono>

namespace vemo::kairon::pilot_deck {

void LidarMgrWorkThread::begin(boost::shared_ptr<LidarManager> manager)
{
    manager_ = std::move(manager);
    // Set before start, since run reads both without the lock.
    running_ = true;
    start(QThread::InheritPriority);
}

void LidarMgrWorkThread::end()
{
    {
        // Changed under the lock, so the notification cannot fall between run's check and its
        // sleep.
        std::lock_guard<std::mutex> guard(lock_);
        running_ = false;
        woken_.notify_all();
    }
    wait();
    manager_.reset();
}

void LidarMgrWorkThread::run()
{
    while (running_) {
        if (manager_) manager_->prune();
        // Woken early by end, so stopping never waits out a whole period.
        std::unique_lock<std::mutex> guard(lock_);
        woken_.wait_for(guard, std::chrono::milliseconds(prunePeriodMs), [this] { return !running_; });
    }
}

} // namespace vemo::kairon::pilot_deck
