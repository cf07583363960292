#include "lidar/sync/thread_priority.h"

#include "system/util/logger.h"

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cstring>

namespace kx::sync {

void raiseThreadPriority(std::thread& thread)
{
    static std::atomic<bool> refusalLogged{false};
    sched_param param{};
    // The lowest real-time level already runs ahead of every ordinary thread;
    // the channel threads block between bursts, so they never hold a core.
    param.sched_priority = sched_get_priority_min(SCHED_RR);
    const int error = pthread_setschedparam(thread.native_handle(), SCHED_RR, &param);
    if (error != 0 && !refusalLogged.exchange(true)) {
        vemo::system::util::Logger("kx.sync.ThreadPriority")
            .info("channel threads keep their normal priority: %s", std::strerror(error));
    }
}

} // namespace kx::sync
