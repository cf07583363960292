/*
 * Wraps a pthread mutex in the lock, try_lock and unlock calls that std::lock_guard and
 * std::condition_variable_any expect; the handle is set up once and never copied.
 */
#include "system/util/detail/spinning_mutex.h"

namespace vemo::system::util::detail {

SpinningMutex::SpinningMutex()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    // The adaptive type is glibc's: a contended lock spins briefly before the thread sleeps.
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ADAPTIVE_NP);
    pthread_mutex_init(&mutex_, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

SpinningMutex::~SpinningMutex()
{
    pthread_mutex_destroy(&mutex_);
}

void SpinningMutex::lock()
{
    pthread_mutex_lock(&mutex_);
}

bool SpinningMutex::try_lock()
{
    return pthread_mutex_trylock(&mutex_) == 0;
}

void SpinningMutex::unlock()
{
    pthread_mutex_unlock(&mutex_);
}

} // namespace vemo::system::util::detail
