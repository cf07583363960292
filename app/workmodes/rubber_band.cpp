/*
 * Spans the band whichever way the pointer went. Pixel rows grow downwards, so the larger y is the
 * lower edge: press (50, 80) and pointer (20, 30) give x 20, y 80, width 30, height 50.
 */
#include "workmodes/rubber_band.h"

#include <algorithm>
#include <cstdlib>

namespace vemo::kairon::pilot_deck {

OverlayRect rubberBand(const QPoint& press, const QPoint& pointer)
{
    OverlayRect band;
    band.penColor = 0xFFF1F1F1;
    band.penWidth = 1.0f;
    band.brushColor = 0x64262626;
    band.x = static_cast<float>(std::min(press.x(), pointer.x()));
    band.y = static_cast<float>(std::max(press.y(), pointer.y()));
    band.width = static_cast<float>(std::abs(press.x() - pointer.x()));
    band.height = static_cast<float>(std::abs(press.y() - pointer.y()));
    return band;
}

} // namespace vemo::kairon::pilot_deck
