/*
 * Reads a POSIX clock as one nanosecond count and derives the coarser units from it by integer
 * division, which drops the remainder: 1999999 ns give 1 ms.
 */
#include "system/util/clocks.h"

#include <time.h>

namespace vemo::system::util {
namespace {

int64_t readNanoseconds(clockid_t clock)
{
    timespec now{};
    if (clock_gettime(clock, &now) != 0)
        return 0;
    // The seconds are widened to 64 bits before the multiplication, which would overflow a 32-bit
    // type from 3 s on.
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

int64_t steadyClockNanoseconds() { return readNanoseconds(CLOCK_MONOTONIC); }
int64_t steadyClockTicks() { return steadyClockNanoseconds() / 100; }
int64_t steadyClockMicroseconds() { return steadyClockNanoseconds() / 1000; }
int64_t steadyClockMilliseconds() { return steadyClockNanoseconds() / 1000 / 1000; }
int64_t steadyClockSeconds() { return steadyClockNanoseconds() / 1000 / 1000000; }

int64_t threadCpuMicroseconds() { return readNanoseconds(CLOCK_THREAD_CPUTIME_ID) / 1000; }
int64_t threadCpuMilliseconds() { return readNanoseconds(CLOCK_THREAD_CPUTIME_ID) / 1000 / 1000; }
int64_t threadCpuSeconds() { return readNanoseconds(CLOCK_THREAD_CPUTIME_ID) / 1000 / 1000000; }

} // namespace vemo::system::util
