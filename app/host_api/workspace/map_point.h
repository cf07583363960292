// A point of the map plane in metres, as the workspace converts widget pixels
// to and from it. Plain value, any thread.
#pragma once

namespace vemo::kairon::pilot_deck {

struct MapPoint {
    float x = 0;
    float y = 0;
};

} // namespace vemo::kairon::pilot_deck
