/*
 * Holds the untemplated half of the hand-over: waitAndTake enters waitLocked with the mutex held,
 * and completeWith sets done_ under that mutex.
 */
#include "system/util/detail/synchronizer_core.h"

#include "system/util/non_blocking_scope.h"

#include <stdexcept>

namespace vemo::system::util::detail {

bool SynchronizerCore::waitLocked(std::unique_lock<std::mutex>& lock, int timeoutMs)
{
    // A stored completion passes even inside a NonBlockingScope, since nothing is left to wait
    // for.
    if (!done_ && NonBlockingScope::active())
        throw std::logic_error("blocking robot call made on a robot client's IO thread: "
                               "its reply could never be delivered");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Returns done_ as it stands at the deadline.
    return condition_.wait_until(lock, deadline, [this] { return done_; });
}

bool SynchronizerCore::completed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

} // namespace vemo::system::util::detail
