// The state of auxiliary localisation (which source, whether it may update the
// map, how long since its last report). Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::features::location_provider {

// The robot's localisation sources; travels as its integer.
enum class AuxLocalizationSource : int32_t {};

struct AuxLocalizationStatus {
    AuxLocalizationSource source{};
    bool enableMapUpdate = false;
    bool isSupported = false;
    int32_t secondsSinceLastReport = 0;
};

} // namespace vemo::features::location_provider

VEMO_DECLARE_JSON_CODEC(vemo::features::location_provider::AuxLocalizationStatus)
