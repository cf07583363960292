// The polar form of a vector, for the 2D map view's rotate-by-drag. Pure, any thread.
#pragma once

namespace vemo::kairon::pilot_deck {

struct Polar {
    double r = 0;
    // Radians, atan2(y, x): −π … π.
    double theta = 0;
};

Polar toPolar(double x, double y);

} // namespace vemo::kairon::pilot_deck
