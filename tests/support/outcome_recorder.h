// Collects the outcomes of asynchronous calls from whatever thread delivers
// them, and lets the test thread wait for a number of them with a deadline.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace pilotdeck::test {

template <typename Outcome>
class OutcomeRecorder {
public:
    void add(Outcome outcome)
    {
        // Notified under the lock: a waiter may destroy the recorder as soon as it wakes.
        // Only the outcome a waiter waits for wakes it (benchmarks count thousands).
        std::lock_guard<std::mutex> lock(mutex_);
        outcomes_.push_back(std::move(outcome));
        if (!awaited_.empty() && outcomes_.size() >= *awaited_.begin())
            changed_.notify_all();
    }

    bool waitFor(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const auto entry = awaited_.insert(count);
        const bool arrived = changed_.wait_for(lock, timeout, [&] { return outcomes_.size() >= count; });
        awaited_.erase(entry);
        return arrived;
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
    std::multiset<std::size_t> awaited_;  // the counts the waiters wait for
};

} // namespace pilotdeck::test
