// Raises a thread to a real-time priority, ahead of ordinary threads. Its
// creator raises it right after creating it, so it runs at that priority
// from its first instruction: a thread that raised itself would first wait
// for its turn among the ordinary ones, under full load longer than a
// lidar's shortest answer time-out. Without the privilege Linux refuses; that
// is logged once per process and the thread runs at its normal priority.
// Any thread.
#pragma once

#include <thread>

namespace kx::sync {

void raiseThreadPriority(std::thread& thread);

} // namespace kx::sync
