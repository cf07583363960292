// What one run of the device configuration tool does after its wizard; the
// controller keeps it as a plain 32-bit value, 0 until the user chose.
#pragma once

#include <cstdint>

namespace vemo::kairon::pilot_deck {

struct VexelCfgWorkMode {
    enum : int32_t { Advanced = 1, Upload = 2, Compare = 3 };
};

} // namespace vemo::kairon::pilot_deck
