// Collects the outcomes of asynchronous calls from whatever thread delivers
// them, and lets the test thread wait for a number of them with a deadline.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace pilotdeck::test {

template <typename Outcome>
class OutcomeRecorder {
public:
    void add(Outcome outcome)
    {
        // Notified under the lock: a waiter may destroy the recorder as soon as it wakes.
        std::lock_guard<std::mutex> lock(mutex_);
        outcomes_.push_back(std::move(outcome));
        changed_.notify_all();
    }

    bool waitFor(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return outcomes_.size() >= count; });
    }

    std::vector<Outcome> all() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return outcomes_;
    }

    std::size_t count() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return outcomes_.size();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Outcome> outcomes_;
};

} // namespace pilotdeck::test
