// The hand-over state of one blocking call, shared by every result type: the
// completion stores the error under the lock, the caller's thread waits for it
// up to a deadline. Completion on any thread; the wait on the caller's thread.
#pragma once

#include <boost/system/error_code.hpp>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vemo::system::util::detail {

class SynchronizerCore {
public:
    // Runs `store` under the lock and wakes the waiter, unless a completion was
    // already stored (the first one wins). Returns whether it was stored.
    template <typename Store>
    bool completeWith(const boost::system::error_code& error, Store&& store)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (done_)
                return false;
            done_ = true;
            error_ = error;
            store();
        }
        condition_.notify_all();
        return true;
    }

    // Waits until a completion is stored or the time is up; spurious wake-ups wait
    // again. When done, runs `take` under the lock with the stored error and
    // returns true; false when the time ran out. Inside a NonBlockingScope a call
    // that is not done yet fails at once with std::logic_error.
    template <typename Take>
    bool waitAndTake(int timeoutMs, Take&& take)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!waitLocked(lock, timeoutMs))
            return false;
        take(error_);
        return true;
    }

    bool completed() const;

private:
    bool waitLocked(std::unique_lock<std::mutex>& lock, int timeoutMs);

    mutable std::mutex mutex_;
    std::condition_variable condition_;
    bool done_ = false;
    boost::system::error_code error_;
};

} // namespace vemo::system::util::detail
