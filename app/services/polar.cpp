/*
 * Turns x and y into length and angle: (3, 4) has length 5.
 */
#include "services/polar.h"

#include <cmath>

namespace vemo::kairon::pilot_deck {

Polar toPolar(double x, double y)
{
    return {std::sqrt(x * x + y * y), std::atan2(y, x)};
}

} // namespace vemo::kairon::pilot_deck
