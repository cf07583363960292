// The floors of the multi-floor map editor by floor key (the tab titles),
// whether one of them is the default floor, and the default floor's elevators
// with the file it came from. The editor owns it; its file actions fill it.
// GUI thread.
#pragma once

#include "map_editor/floor_map_entry.h"

#include <QString>

#include <map>

namespace vemo::kairon::pilot_deck {

struct MultiFloorSet {
    using Floors = std::map<QString, FloorMapEntry>;

    Floors floors;
    // True exactly when a floor of the set is the default floor.
    bool hasDefault = false;
    ElevatorReference reference;
};

} // namespace vemo::kairon::pilot_deck
