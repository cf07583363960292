// Monotonic and thread CPU clock readings in fixed units. Any thread; no shared
// state. Readings the platform cannot give are 0.
#pragma once

#include <cstdint>

namespace vemo::system::util {

int64_t steadyClockNanoseconds();
int64_t steadyClockTicks();  // units of 100 ns
int64_t steadyClockMicroseconds();
int64_t steadyClockMilliseconds();
int64_t steadyClockSeconds();

int64_t threadCpuMicroseconds();
int64_t threadCpuMilliseconds();
int64_t threadCpuSeconds();

} // namespace vemo::system::util
