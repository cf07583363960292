// A polyline that a workmode draws over the map view (an eraser outline, a
// way-point stroke), in widget pixels. Plug-ins fill it by field order:
// binding. Plain value.
#pragma once

#include <QPoint>

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

struct OverlayPolyline {
    uint32_t color = 0;  // ARGB
    // Only the whole part counts; the painter scales it with the view's zoom.
    float width = 0;
    // A closed shape repeats its first point at the end.
    std::vector<QPoint> points;
};

} // namespace vemo::kairon::pilot_deck
