// The durations and the clock of the tool's windows: the wizard's loading
// animation and the elapsed-time labels. Tests shorten the one and drive the
// other. GUI thread.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace vemo::kairon::pilot_deck {

struct VexelCfgTiming {
    int loadingMs = 2000;
    int loadingStepMs = 200;
    int elapsedTickMs = 100;
    // Milliseconds of a monotonic clock.
    std::function<int64_t()> clock = steadyMilliseconds;

    static int64_t steadyMilliseconds();
};

// "59 s", "1 m 0 s": whole seconds of elapsedMs.
QString elapsedText(int64_t elapsedMs);

} // namespace vemo::kairon::pilot_deck
