// Every sleep of the patrol's threads: the worker's cycles and polls, the
// list-sync passes and the robot waits. wakeAll ends the sleeps in progress at
// once, so stopping never waits out a cycle. Tests put in a clock they step.
// Any thread.
#pragma once

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace vemo::kairon::pilot_deck {

class IPatrolClock {
public:
    virtual ~IPatrolClock();

    // Returns early after a wakeAll.
    virtual void sleepFor(std::chrono::milliseconds length) = 0;
    virtual void wakeAll() = 0;
};

namespace detail {

class PatrolClockImpl : public IPatrolClock {
public:
    void sleepFor(std::chrono::milliseconds length) override;
    void wakeAll() override;

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    uint64_t wakeUps_ = 0;
};

} // namespace detail

// The steady clock over a condition variable.
boost::shared_ptr<IPatrolClock> createPatrolClock();

} // namespace vemo::kairon::pilot_deck
