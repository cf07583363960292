// Every sleep of the patrol's threads: the worker's cycles and polls, the
// list-sync passes and the robot waits. A sleep ends early once its wake-up
// condition holds; the condition is asked under the clock's lock, so a
// wakeAll after the condition became true is never missed and stopping never
// waits out a cycle. Tests put in a clock they step. Any thread.
#pragma once

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace vemo::kairon::pilot_deck {

class IPatrolClock {
public:
    virtual ~IPatrolClock();

    using WakeWhen = std::function<bool()>;

    // Returns at once while wakeWhen holds, and at the first wakeAll that finds it holding.
    virtual void sleepFor(std::chrono::milliseconds length, const WakeWhen& wakeWhen) = 0;
    // Call after making a wake-up condition true.
    virtual void wakeAll() = 0;
};

namespace detail {

class PatrolClockImpl : public IPatrolClock {
public:
    void sleepFor(std::chrono::milliseconds length, const WakeWhen& wakeWhen) override;
    void wakeAll() override;

private:
    std::mutex mutex_;
    std::condition_variable woken_;
};

} // namespace detail

// The steady clock over a condition variable.
boost::shared_ptr<IPatrolClock> createPatrolClock();

} // namespace vemo::kairon::pilot_deck
