/*
 * Queues map updates in arrival order until takeAll empties the queue, dropping from the front
 * when full.
 */
#include "controller/data_model/pending_map_updates.h"

#include <utility>

namespace vemo::kairon::pilot_deck {

void PendingMapUpdates::push(MapUpdate update)
{
    // Without this, the loop below would call front() on an empty deque.
    if (capacity_ == 0) return;
    bool droppedWhole = false;
    while (entries_.size() >= capacity_) {
        droppedWhole = droppedWhole || !entries_.front().partial;
        entries_.pop_front();
        ++dropped_;
    }
    entries_.push_back(std::move(update));
    // Comes after push_back because with capacity 1 the front is the new update itself. With
    // capacity 2, pushing P2 onto whole W and partial P1 drops W and leaves P1 marked whole, then
    // P2.
    if (droppedWhole) entries_.front().partial = false;
}

PendingMapUpdates::Entries PendingMapUpdates::takeAll()
{
    Entries taken;
    taken.swap(entries_);
    return taken;
}

} // namespace vemo::kairon::pilot_deck
