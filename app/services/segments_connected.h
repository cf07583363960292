// Whether line segments form one connected network (the map editor's virtual
// tracks before a save). Stateless, any thread.
#pragma once

#include "core/line.h"

#include <vector>

namespace vemo::kairon::pilot_deck {

// Segments closer than this (map units, metres) touch.
constexpr double segmentTouchTolerance = 0.01;

// True for no segments; otherwise whether every segment is reached from the
// first through segments that cross or touch.
bool segmentsConnected(const std::vector<core::Line>& lines);

} // namespace vemo::kairon::pilot_deck
