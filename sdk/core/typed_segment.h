// A segment with a robot-defined type number. Plain value, any thread.
#pragma once

#include "core/vector2f.h"

#include <cstdint>

namespace vemo::core {

struct TypedSegment {
    Vector2f start = Vector2f::Zero();
    Vector2f end = Vector2f::Zero();
    int32_t type = 0;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::TypedSegment)
