// The one kind of lock in the driver stack: a semaphore of count 1, so it is
// not recursive (a thread must not take it twice) and another thread may
// release it. Satisfies BasicLockable, so std::lock_guard works. Any thread.
#pragma once

#include <condition_variable>
#include <mutex>

namespace kx::sync {

class BinaryLock {
public:
    void lock();
    void unlock();

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool taken_ = false;
};

} // namespace kx::sync
