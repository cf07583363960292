// A patrol clock the test steps: sleeps end only when the test has advanced
// the time past their end or their wake-up condition holds, and settle waits,
// with a real deadline, until the expected number of threads sleep again.
// Any thread.
#pragma once

#include "tools/patrol/patrol_clock.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace vemo::kairon::pilot_deck::test {

class SteppedPatrolClock : public IPatrolClock {
public:
    using Ms = std::chrono::milliseconds;

    void sleepFor(Ms length, const WakeWhen& wakeWhen) override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const uint64_t id = nextId_++;
        sleeping_[id] = Sleeper{now_ + length.count(), &wakeWhen};
        changed_.notify_all();
        changed_.wait(lock, [&] { return now_ >= sleeping_[id].deadline || wakeWhen(); });
        sleeping_.erase(id);
        changed_.notify_all();
    }

    void wakeAll() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        changed_.notify_all();
    }

    // False when fewer than expected() threads sleep into the future within 10 s.
    bool settle(const std::function<int()>& expected)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (asleep() != expected()) {
            // expected() may change without a sleep: look again every millisecond.
            if (changed_.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + Ms(1))) ==
                    std::cv_status::timeout &&
                std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
        }
        return true;
    }

    void advance(Ms step)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        now_ += step.count();
        changed_.notify_all();
    }

    int64_t now() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return now_;
    }

private:
    int asleep() const
    {
        int count = 0;
        for (const auto& sleeper : sleeping_) {
            if (sleeper.second.deadline > now_ && !(*sleeper.second.wakeWhen)()) ++count;
        }
        return count;
    }

    struct Sleeper {
        int64_t deadline = 0;
        const WakeWhen* wakeWhen = nullptr;
    };

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int64_t now_ = 0;
    uint64_t nextId_ = 0;
    std::map<uint64_t, Sleeper> sleeping_;
};

} // namespace vemo::kairon::pilot_deck::test
