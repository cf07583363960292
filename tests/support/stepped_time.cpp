/*
 * Keeps a reading in nanoseconds that moves only through step, and blocks sleepers on a condition
 * variable until it reaches their end. One mutex guards the reading, the release flag and the list
 * of sleep ends, and one condition variable serves both sleepers and waitForSleeper.
 */
#include "support/stepped_time.h"

#include <algorithm>
#include <thread>

namespace pilotdeck::test {

SteppedTime::SteppedTime(std::chrono::nanoseconds start)
    : now_(start.count())
{
}

int64_t SteppedTime::elapsedMilliseconds()
{
    return elapsedNanoseconds() / 1000000;
}

int64_t SteppedTime::elapsedMicroseconds()
{
    return elapsedNanoseconds() / 1000;
}

int64_t SteppedTime::elapsedNanoseconds()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return now_;
}

void SteppedTime::sleepMilliseconds(int64_t milliseconds)
{
    if (milliseconds <= 0)
        return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (released_) {
        // The lock has to go before the real sleep, so others can use the clock, and because step
        // takes the same mutex.
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        step(std::chrono::milliseconds(milliseconds));
        return;
    }
    const int64_t end = now_ + milliseconds * 1000000;
    sleepEnds_.push_back(end);
    // Wakes a waitForSleeper that is waiting for this very sleep to begin.
    changed_.notify_all();
    changed_.wait(lock, [&] { return released_ || now_ >= end; });
    // Two sleeps with the same end are interchangeable here, so removing the first match is
    // enough.
    sleepEnds_.erase(std::find(sleepEnds_.begin(), sleepEnds_.end(), end));
}

void SteppedTime::step(std::chrono::nanoseconds by)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        now_ += by.count();
    }
    changed_.notify_all();
}

bool SteppedTime::waitForSleeper(std::chrono::milliseconds deadline)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, deadline, [this] { return hasWaitingSleeper(); });
}

void SteppedTime::release()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

bool SteppedTime::hasWaitingSleeper() const
{
    // A sleeper whose end has been reached stays listed until its thread wakes, so being listed is
    // not enough: its end must still lie ahead.
    return std::any_of(sleepEnds_.begin(), sleepEnds_.end(), [this](int64_t end) { return end > now_; });
}

} // namespace pilotdeck::test
