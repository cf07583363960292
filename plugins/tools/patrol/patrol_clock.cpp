#include "tools/patrol/patrol_clock.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

IPatrolClock::~IPatrolClock() = default;

namespace detail {

void PatrolClockImpl::sleepFor(std::chrono::milliseconds length)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const uint64_t seen = wakeUps_;
    woken_.wait_for(lock, length, [&] { return wakeUps_ != seen; });
}

void PatrolClockImpl::wakeAll()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++wakeUps_;
    }
    woken_.notify_all();
}

} // namespace detail

boost::shared_ptr<IPatrolClock> createPatrolClock()
{
    return boost::make_shared<detail::PatrolClockImpl>();
}

} // namespace vemo::kairon::pilot_deck
