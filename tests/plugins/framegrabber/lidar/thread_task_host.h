// A plain task host for lidar tests: each task on a thread of its own, every
// link-loss notice recorded, and answers waited for patiently, so a loaded
// machine's late answer still counts; a test that needs a request to time out
// lowers the wait first. Any thread; waits have deadlines.
#pragma once

#include "framegrabber/lidar/i_lidar_task_host.h"

#include "lidar_test_helpers.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace pilotdeck::test {

class ThreadTaskHost : public vemo::kairon::pilot_deck::ILidarTaskHost {
public:
    std::future<void> runTask(std::function<void()> task) override
    {
        std::packaged_task<void()> job(std::move(task));
        std::future<void> done = job.get_future();
        std::thread(std::move(job)).detach();
        return done;
    }

    void lidarLinkLost(const vemo::kairon::pilot_deck::LidarPtr& lidar) override
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // The name only: holding the lidar here would keep it past its test.
        lost_.push_back(lidar->getName());
        changed_.notify_all();
    }

    std::chrono::milliseconds leastAnswerWait() const override
    {
        return std::chrono::milliseconds(leastAnswerWaitMs_.load());
    }
    // For the drivers of later opens.
    void setLeastAnswerWait(std::chrono::milliseconds wait) { leastAnswerWaitMs_ = wait.count(); }

    size_t losses() const
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return lost_.size();
    }
    bool waitLosses(size_t count, std::chrono::milliseconds deadline = std::chrono::seconds(5))
    {
        std::unique_lock<std::mutex> guard(mutex_);
        return changed_.wait_for(guard, deadline, [&] { return lost_.size() >= count; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<QString> lost_;
    std::atomic<std::chrono::milliseconds::rep> leastAnswerWaitMs_{
        std::chrono::milliseconds(patientAnswerWait).count()};
};

} // namespace pilotdeck::test
