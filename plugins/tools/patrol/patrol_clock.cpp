#include "tools/patrol/patrol_clock.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

IPatrolClock::~IPatrolClock() = default;

namespace detail {

void PatrolClockImpl::sleepFor(std::chrono::milliseconds length, const WakeWhen& wakeWhen)
{
    std::unique_lock<std::mutex> lock(mutex_);
    woken_.wait_for(lock, length, wakeWhen);
}

void PatrolClockImpl::wakeAll()
{
    // Taking the lock orders this after any sleeper's last look at its condition.
    { std::lock_guard<std::mutex> lock(mutex_); }
    woken_.notify_all();
}

} // namespace detail

boost::shared_ptr<IPatrolClock> createPatrolClock()
{
    return boost::make_shared<detail::PatrolClockImpl>();
}

} // namespace vemo::kairon::pilot_deck
