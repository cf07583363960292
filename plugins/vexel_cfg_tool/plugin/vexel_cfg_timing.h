// The durations and the clock of a tool run: the wizard's loading animation,
// the elapsed-time labels and the deadline of each device request. Tests
// shorten the durations and drive the clock. GUI thread.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace vemo::kairon::pilot_deck {

struct VexelCfgTiming {
    int loadingMs = 2000;
    int loadingStepMs = 200;
    int elapsedTickMs = 100;
    // A request's whole deadline once it has a connection.
    int deviceRequestMs = 60000;
    // Milliseconds of a monotonic clock.
    std::function<int64_t()> clock = steadyMilliseconds;

    static int64_t steadyMilliseconds();
};

// "59 s", "1 m 0 s": whole seconds of elapsedMs.
QString elapsedText(int64_t elapsedMs);

} // namespace vemo::kairon::pilot_deck
