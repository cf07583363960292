// A bounded first-in-first-out list of grid map updates waiting for the next
// frame. Full: the oldest entry is dropped (and counted). Dropping a whole-map
// update makes the new front one whole, so the frame still clears the grid
// first and no stale cell survives. No lock: the holder guards it.
#pragma once

#include "features/location_provider/map.h"
#include "features/location_provider/map_kind.h"
#include "features/location_provider/map_type.h"

#include <cstddef>
#include <cstdint>
#include <deque>

namespace vemo::kairon::pilot_deck {

struct MapUpdate {
    features::location_provider::MapType type = features::location_provider::MapType::Bitmap;
    features::location_provider::MapKind kind = features::location_provider::MapKind::Explorer;
    features::location_provider::Map map;
    bool partial = false;
};

class PendingMapUpdates {
public:
    using Entries = std::deque<MapUpdate>;

    explicit PendingMapUpdates(size_t capacity) : capacity_(capacity) {}

    void push(MapUpdate update);
    void clear() { entries_.clear(); }
    // Constant time; the queue is empty afterwards.
    Entries takeAll();

    const Entries& entries() const { return entries_; }
    size_t capacity() const { return capacity_; }
    uint64_t droppedCount() const { return dropped_; }

private:
    size_t capacity_;
    Entries entries_;
    uint64_t dropped_ = 0;
};

} // namespace vemo::kairon::pilot_deck
