// How a dense grid-map layer object colours its cells; read once when the
// object is built. Plain value.
#pragma once

#include <cstdint>
#include <functional>

namespace vemo::kairon::pilot_deck {

struct MapDisplayOptions {
    // 0 grey levels, 1 flag colours, 2 colourOf; any other value acts as 0.
    int mode = 0;
    // Every tile's render pass: 0 or less automatic, 1 transparent, 2 or more
    // the transparent-effect pass drawn after it.
    int renderPass = 0;
    // Cell value to ARGB, for mode 2; empty draws the map transparent.
    std::function<uint32_t(int8_t)> colourOf;
};

} // namespace vemo::kairon::pilot_deck
