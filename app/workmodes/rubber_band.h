// The translucent rubber band that the select and erase-home-dock workmodes
// draw over the view from the press pixel to the pointer. GUI thread.
#pragma once

#include "host_api/workspace/overlay_rect.h"

#include <QPoint>

namespace vemo::kairon::pilot_deck {

// Light grey pen of width 1 over a dark grey fill of alpha 0x64; y is the lower edge.
OverlayRect rubberBand(const QPoint& press, const QPoint& pointer);

} // namespace vemo::kairon::pilot_deck
