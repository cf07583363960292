// A rectangle that a workmode draws over the map view (a rubber band), in
// widget pixels. Plug-ins fill it by field order: binding. Plain value.
#pragma once

#include <cstdint>

namespace vemo::kairon::pilot_deck {

struct OverlayRect {
    uint32_t penColor = 0;  // ARGB
    float penWidth = 0;     // fractional widths kept
    uint32_t brushColor = 0;  // ARGB, solid fill
    float x = 0;
    // The bottom edge: the larger y, since widget y grows downwards.
    float y = 0;
    float width = 0;
    float height = 0;
};

} // namespace vemo::kairon::pilot_deck
