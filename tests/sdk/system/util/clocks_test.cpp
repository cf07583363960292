/*
 * Exercises the steady clock in several units and the CPU clock of the calling thread. The steady
 * readings are checked against each other by bracketing, so no exact time is assumed, while the
 * CPU clock is measured across a sleep and then across a busy loop.
 */
#include "system/util/clocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace vemo::system::util {
namespace {

TEST(Clocks, steady_units_are_truncated_divisions_of_the_nanosecond_reading)
{
    struct Case {
        int64_t (*read)();
        int64_t divisor;
    };
    const Case cases[] = {{steadyClockTicks, 100},
                          {steadyClockMicroseconds, 1000},
                          {steadyClockMilliseconds, 1000000},
                          {steadyClockSeconds, 1000000000}};
    for (const Case& c : cases) {
        // Two nanosecond readings, cut to the unit under test, enclose it. Rounding up would show:
        // between 1200 ns and 1900 ns both bounds are 1 microsecond, so a reading of 2 fails.
        const int64_t before = steadyClockNanoseconds() / c.divisor;
        const int64_t reading = c.read();
        const int64_t after = steadyClockNanoseconds() / c.divisor;
        EXPECT_LE(before, reading) << c.divisor;
        EXPECT_LE(reading, after) << c.divisor;
    }
}

TEST(Clocks, steady_milliseconds_follow_a_sleep_and_never_decrease)
{
    const int64_t start = steadyClockMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const int64_t end = steadyClockMilliseconds();
    // Truncation cannot cost a millisecond here: from 10.9 ms a full sleep reaches at least 260.9
    // ms, and 260 - 10 is still 250.
    EXPECT_GE(end - start, 250);
    int64_t last = end;
    for (int i = 0; i < 1000; ++i) {
        const int64_t now = steadyClockMilliseconds();
        ASSERT_GE(now, last);
        last = now;
    }
}

TEST(Clocks, thread_cpu_time_grows_with_work_but_not_with_sleep)
{
    // The least of three sleeps: a virtual machine short of cores may bill the
    // host's stolen time to whichever thread it interrupted.
    int64_t sleepCost = std::numeric_limits<int64_t>::max();
    for (int i = 0; i < 3; ++i) {
        const int64_t start = threadCpuMicroseconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sleepCost = std::min(sleepCost, threadCpuMicroseconds() - start);
    }
    EXPECT_LT(sleepCost, 50000);
    const int64_t afterSleep = threadCpuMicroseconds();
    // volatile keeps the compiler from removing the loop's work.
    volatile uint64_t sink = 0;
    while (threadCpuMilliseconds() * 1000 < afterSleep + 20000)
        sink = sink + 1;
    EXPECT_GE(threadCpuMicroseconds() - afterSleep, 19000);
    EXPECT_GE(threadCpuSeconds(), 0);
}

} // namespace
} // namespace vemo::system::util
