// The closeness test by which the workspace re-binds a selected line or area to
// a current one that got a new id: every coordinate strictly closer than the
// tolerance.
#pragma once

#include <cmath>

namespace vemo::kairon::pilot_deck {

inline bool withinTolerance(float a, float b, float tolerance)
{
    return std::fabs(a - b) < tolerance;
}

} // namespace vemo::kairon::pilot_deck
