// One point feature of a points map: a location with a circular error radius,
// an id and free text tags. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"
#include "core/location.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::features::location_provider {

struct PointPDF {
    uint32_t id = 0;
    core::Location location;
    // Radius in metres around the location.
    float circular_error_probability = 0;
    std::vector<std::string> tags;
};

} // namespace vemo::features::location_provider

// {"id", "location", "circular_error_probability", "tags"}
VEMO_DECLARE_JSON_CODEC(vemo::features::location_provider::PointPDF)
