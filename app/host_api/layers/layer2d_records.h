// Positions and sizes of the 2D overlay kit, in overlay pixels: origin at the
// view's top-left corner, x right, y down. Plain values.
#pragma once

namespace vemo::kairon::pilot_deck {

struct Layer2dPoint {
    int x = 0;
    int y = 0;
};

// x, y is the top-left corner.
struct Layer2dRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Layer2dSize {
    int width = 0;
    int height = 0;
};

} // namespace vemo::kairon::pilot_deck
