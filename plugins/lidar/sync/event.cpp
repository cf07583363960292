/*
 * Keeps a flag under a mutex and announces changes through a condition variable, so a set() that
 * comes before wait() is not lost.
 */
#include "lidar/sync/event.h"

#include "lidar/result.h"

#include <chrono>

namespace kx::sync {

void Event::set()
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        set_ = true;
    }
    changed_.notify_all();
}

void Event::reset()
{
    std::lock_guard<std::mutex> guard(mutex_);
    set_ = false;
}

bool Event::wait(uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> guard(mutex_);
    const auto isSet = [this] { return set_; };
    if (timeoutMs == WaitForever) {
        changed_.wait(guard, isSet);
    } else if (!changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs), isSet)) {
        return false;
    }
    // Cleared under the lock that saw it set, so one set() lets at most one automatic waiter
    // through, though notify_all wakes them all.
    if (reset_ == Reset::automatic) {
        set_ = false;
    }
    return true;
}

} // namespace kx::sync
