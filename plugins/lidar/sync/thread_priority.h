// Raises the calling thread to a real-time priority, ahead of ordinary threads.
// Without the privilege Linux refuses; that is logged once per process and
// the thread runs on at its normal priority. Any thread.
#pragma once

namespace kx::sync {

void raiseThreadPriority();

} // namespace kx::sync
