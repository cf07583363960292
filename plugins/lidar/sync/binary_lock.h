// The one kind of lock in the driver stack: a semaphore of count 1, so it is
// not recursive (a thread must not take it twice) and another thread may
// release it. Taking a free lock is one atomic exchange; only a thread that
// finds it taken sleeps. Satisfies BasicLockable, so std::lock_guard works.
// Any thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace kx::sync {

class BinaryLock {
public:
    void lock();
    void unlock();

private:
    bool tryTake();

    std::atomic<bool> taken_{false};
    std::atomic<int> sleepers_{0};
    std::mutex mutex_;
    std::condition_variable released_;
};

} // namespace kx::sync
