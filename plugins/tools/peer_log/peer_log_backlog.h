// Whether the robot holds log lines beyond what the viewer has read. A read
// carries no count of what is left, but a robot that answers at most so many
// lines a read answers that many, read after read, while lines wait: two reads
// in a row as large as the largest yet say so, and any shorter read says the
// viewer caught up. A read of one line or none is never full.
//
// Threads: onRead on the controller's status thread, the rest from any.
#pragma once

#include <cstddef>
#include <mutex>

namespace vemo::kairon::pilot_deck::log_view {

class PeerLogBacklog {
public:
    void onRead(std::size_t count);
    bool behind() const;
    // A new subscription starts with nothing known.
    void reset();

private:
    mutable std::mutex mutex_;
    std::size_t largest_ = 0;
    std::size_t previous_ = 0;
    bool behind_ = false;
};

} // namespace vemo::kairon::pilot_deck::log_view
