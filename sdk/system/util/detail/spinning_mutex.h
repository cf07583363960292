// A mutex that spins briefly before it sleeps: for locks held only for a few
// instructions by many threads (the log queue), where sleeping and waking on
// every collision would cost far more than the wait. Any thread.
#pragma once

#include <pthread.h>

namespace vemo::system::util::detail {

class SpinningMutex {
public:
    SpinningMutex();
    SpinningMutex(const SpinningMutex&) = delete;
    SpinningMutex& operator=(const SpinningMutex&) = delete;
    ~SpinningMutex();

    void lock();
    bool try_lock();
    void unlock();

private:
    pthread_mutex_t mutex_;
};

} // namespace vemo::system::util::detail
