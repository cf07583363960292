// The lines of a composite map's line layer as the robot's line records, for
// every loader of map files in the application: ids are read from the names
// as the map upload reads them, so a wall keeps the id the robot gave it.
#pragma once

#include "core/line.h"
#include "robot_platforms/objects/line_map_layer.h"

#include <vector>

namespace vemo::kairon::pilot_deck {

// One line per entry, in the layer's order, appended. The id is the number the
// name starts with (a robot's -1 is named "4294967295"); 0 for a name without
// one and for a number that fits no 32-bit reading.
void appendLayerLines(const robot_platforms::objects::LineMapLayer& layer, std::vector<core::Line>& lines);

} // namespace vemo::kairon::pilot_deck
