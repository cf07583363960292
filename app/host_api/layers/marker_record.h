// One labelled marker of a marker layer object: drawn at its pose and
// labelled with its id and value. Plain value.
#pragma once

#include "core/pose.h"

#include <cstdint>

namespace vemo::kairon::pilot_deck {

struct MarkerRecord {
    uint32_t id = 0;
    core::Pose pose;
    int64_t value = 0;
};

} // namespace vemo::kairon::pilot_deck
