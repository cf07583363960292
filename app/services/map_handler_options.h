// What the map handler is built with: the context its robot manager is found
// in and the fixed waits of a transfer. The defaults are the program's; tests
// shorten the waits.
#pragma once

#include "context/i_context.h"

#include <boost/shared_ptr.hpp>

#include <chrono>

namespace vemo::kairon::pilot_deck {

struct MapHandlerOptions {
    // Empty: the application context.
    boost::shared_ptr<context::IContext> context;
    // Before a map transfer starts and after any transfer is done.
    std::chrono::milliseconds startWait{1000};
    std::chrono::milliseconds doneWait{1000};
    // After clearing the robot's map: this many periods of this length.
    std::chrono::milliseconds clearPeriod{100};
    int clearPeriods = 20;
    // A pending robot result is polled this often, this many times.
    std::chrono::milliseconds resultPoll{300};
    int resultPolls = 200;
    // The full map synchronisation is watched in these periods, at most this many.
    std::chrono::milliseconds syncPeriod{100};
    int syncPeriods = 600;
};

} // namespace vemo::kairon::pilot_deck
