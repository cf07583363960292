#include "lidar/sync/binary_lock.h"

namespace kx::sync {

void BinaryLock::lock()
{
    std::unique_lock<std::mutex> guard(mutex_);
    released_.wait(guard, [this] { return !taken_; });
    taken_ = true;
}

void BinaryLock::unlock()
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        taken_ = false;
    }
    released_.notify_one();
}

} // namespace kx::sync
