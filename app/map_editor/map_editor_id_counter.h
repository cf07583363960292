// The ids the map editor gives its new walls, tracks and rectangle areas: a
// new one takes the counter plus one, and the counter follows the largest id
// of the edited map, so that no new artifact repeats a loaded one. Owned by
// the tool manager; GUI thread.
#pragma once

#include <cstdint>

namespace vemo::kairon::pilot_deck {

struct RobotMapData;

class MapEditorIdCounter {
public:
    // Raises the counter to the largest wall, track or area id of the map;
    // ids compare unsigned and the counter never falls.
    void sync(const RobotMapData& data);
    // After sync: a wall or track whose id is 0 or repeats an earlier one of
    // its list takes a fresh id, so that saving, selecting and erasing act on
    // exactly one line.
    void renumberRepeatedLineIds(RobotMapData& data);
    uint32_t value() const { return value_; }
    uint32_t next() { return ++value_; }

private:
    uint32_t value_ = 0;
};

} // namespace vemo::kairon::pilot_deck
