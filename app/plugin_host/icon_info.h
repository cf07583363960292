// One icon of a plug-in revision, as the catalogue and plugin.json list it.
// A plain value; any thread.
#pragma once

#include <cstdint>
#include <string>

namespace vemo::kairon::pilot_deck {

struct IconInfo {
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    double scaleFactor = 0.0;
};

} // namespace vemo::kairon::pilot_deck
