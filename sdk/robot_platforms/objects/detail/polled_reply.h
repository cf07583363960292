// One robot request of a composite map transfer, waited for in polls so that a
// cancel comes through while the robot is still busy. Shared by the getter and
// the setter; runs on their caller's thread.
#pragma once

#include "robot_platforms/detail/kairon_error_handler.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/objects/composite_map_getter.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vemo::robot_platforms::objects::detail {

// Sends with a fresh synchronizer's callback and polls for the reply by the
// callback's wait policy. False when cancelled (no value); the robot's errors
// and the time-out are thrown as SDK exceptions.
template <typename T, typename Send>
bool waitPolledReply(CompositeMapGetter::ProgressCallbackBase& callback, Send&& send, T& value)
{
    const auto synchronizer = robot_platforms::detail::KaironSynchronizer<T>::create();
    send(synchronizer->callback());
    uint32_t pollCount = 0;
    uint32_t pollIntervalMs = 0;
    callback.getWaitPolicy(pollCount, pollIntervalMs);
    const int intervalMs = int(std::min<uint32_t>(pollIntervalMs, INT_MAX));
    for (uint32_t poll = 0; poll < pollCount; ++poll) {
        if (callback.isCanceled()) return false;
        if (synchronizer->waitFor(intervalMs, value)) return true;
    }
    using robot_platforms::detail::KaironErrorHandler;
    KaironErrorHandler::throwOnError(KaironErrorHandler::timeOutError());
    return false;
}

} // namespace vemo::robot_platforms::objects::detail
