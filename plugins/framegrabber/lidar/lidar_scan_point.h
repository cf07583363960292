// One scan point as the user interface sees it: the lidar's sample turned
// into degrees (in the lidar's own direction of rotation) and millimetres.
#pragma once

#include <cstdint>

namespace vemo::kairon::pilot_deck {

struct LidarScanPoint {
    uint8_t quality = 0;
    float angle = 0;
    float distance = 0;
};

} // namespace vemo::kairon::pilot_deck
