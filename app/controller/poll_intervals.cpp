/*
 * Keeps a last due time beside each named interval and compares it with the clock in isDue().
 * Asking has an effect: a true answer restarts the interval, so the caller has to act on it.
 */
#include "controller/poll_intervals.h"

#include "controller/status_schedule.h"

#include <utility>

namespace vemo::robot_platforms::kairon::ctrl {

PollIntervals::PollIntervals(Clock now)
    : now_(std::move(now))
{
}

void PollIntervals::installDefaults()
{
    for (const DefaultPollInterval& entry : defaultPollIntervals)
        set(entry.name, entry.intervalMs);
}

void PollIntervals::set(const std::string& name, int64_t intervalMs)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The last due time goes back to 0 even when the interval stays the same, so replacing an
    // entry also discards its running wait.
    entries_[name] = Entry{intervalMs, 0};
}

bool PollIntervals::isDue(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = entries_.find(name);
    if (found == entries_.end())
        return false;
    // The clock is read under the lock, which is not recursive, so it must not call back into this
    // object.
    const int64_t now = now_();
    // Whole milliseconds, rounded down, must exceed the interval: with 200 ms, an elapsed 200.9 ms
    // counts as 200 and is not due, 201 ms is.
    if ((now - found->second.lastDue) / 1000000 <= found->second.intervalMs)
        return false;
    // Counting restarts from now, so a late test does not lead to a burst of catch-up polls.
    found->second.lastDue = now;
    return true;
}

int64_t PollIntervals::intervalMs(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = entries_.find(name);
    return found == entries_.end() ? -1 : found->second.intervalMs;
}

} // namespace vemo::robot_platforms::kairon::ctrl
