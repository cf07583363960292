// How a rectangle-area layer object draws its areas; given when it is built.
// Plain value.
#pragma once

#include <cstdint>

namespace vemo::kairon::pilot_deck {

struct RectangleAreaStyle {
    // The z the areas are drawn at, metres.
    float height = 0;
    uint32_t fillColour = 0;
    // Borders are drawn only when both halves are greater than 0.
    float borderHalfHeight = 0;
    float borderHalfWidth = 0;
    uint32_t borderColour = 0;
};

} // namespace vemo::kairon::pilot_deck
