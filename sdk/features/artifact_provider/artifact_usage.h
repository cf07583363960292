// What a map artifact (line or rectangle area) is for; travels as a word and
// refuses values and words outside its table. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::features::artifact_provider {

enum class ArtifactUsage : int32_t {
    VirtualWall = 0,
    VirtualTrack = 1,
    ScheduleArea = 2,
    MaintenanceArea = 3,
    ForbiddenArea = 4,
    UltrasonicDisableArea = 5,
    ElevatorArea = 6,
    DangerousArea = 7,
    Poi = 8,
    CoverageArea = 9,
    RestrictedArea = 10,
};

} // namespace vemo::features::artifact_provider

VEMO_DECLARE_JSON_CODEC(vemo::features::artifact_provider::ArtifactUsage)
