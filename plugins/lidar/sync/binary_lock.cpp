#include "lidar/sync/binary_lock.h"

namespace kx::sync {

bool BinaryLock::tryTake()
{
    bool expected = false;
    return taken_.compare_exchange_strong(expected, true);
}

void BinaryLock::lock()
{
    if (tryTake()) return;
    std::unique_lock<std::mutex> guard(mutex_);
    // Counted before the retry, so a release either sees this sleeper or
    // happened early enough for the retry to succeed.
    ++sleepers_;
    released_.wait(guard, [this] { return tryTake(); });
    --sleepers_;
}

void BinaryLock::unlock()
{
    taken_ = false;
    if (sleepers_ > 0) {
        std::lock_guard<std::mutex> guard(mutex_);
        released_.notify_one();
    }
}

} // namespace kx::sync
