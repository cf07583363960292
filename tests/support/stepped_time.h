// A clock the test steps by hand, for a thread paced by its sleeps: a sleep
// returns once a step has taken the reading to its end, so each step lets the
// sleeper run exactly the rounds that fall due in it. After release the clock
// runs free (a sleep takes its real time and moves the reading on by it), so
// the paced thread can reach its stop. Any thread.
#pragma once

#include "system/util/i_time_provider.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace pilotdeck::test {

class SteppedTime final : public vemo::system::util::ITimeProvider {
public:
    explicit SteppedTime(std::chrono::nanoseconds start);

    int64_t elapsedMilliseconds() override;
    int64_t elapsedMicroseconds() override;
    int64_t elapsedNanoseconds() override;
    void sleepMilliseconds(int64_t milliseconds) override;

    void step(std::chrono::nanoseconds by);
    // True once a thread sleeps towards a reading not yet reached: it has done
    // what the steps so far let it do. False past the deadline.
    bool waitForSleeper(std::chrono::milliseconds deadline = std::chrono::seconds(10));
    void release();

private:
    bool hasWaitingSleeper() const;

    std::mutex mutex_;
    std::condition_variable changed_;
    int64_t now_;
    bool released_ = false;
    // The end of each sleep in progress.
    std::vector<int64_t> sleepEnds_;
};

} // namespace pilotdeck::test
