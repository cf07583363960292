/*
 * Judges from the sizes of successive reads whether more lines wait, under one mutex for the
 * reading and the asking threads.
 */
#include "tools/peer_log/peer_log_backlog.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck::log_view {

void PeerLogBacklog::onRead(std::size_t count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Reads of 200, 200 and 150 lines give false, true, false.
    behind_ = count > 1 && count >= largest_ && count == previous_;
    largest_ = std::max(largest_, count);
    previous_ = count;
}

bool PeerLogBacklog::behind() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return behind_;
}

void PeerLogBacklog::reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    largest_ = previous_ = 0;
    behind_ = false;
}

} // namespace vemo::kairon::pilot_deck::log_view
