// A rectangle given by its centre line (start to end) and the distance from
// that line to each long side, with its axis-aligned bounding box cached.
// Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"
#include "core/rectangle.h"

namespace vemo::core {

struct OrientedRect {
    float startX = 0;
    float startY = 0;
    float endX = 0;
    float endY = 0;
    float halfWidth = 0;
    // Derived from the five values; never serialised.
    RectangleF bounds;

    OrientedRect() = default;
    // Computes the bounding box.
    OrientedRect(float startX_, float startY_, float endX_, float endY_, float halfWidth_);

    // Recomputes the cached bounds from the five values.
    void boundingBox();
};

} // namespace vemo::core

// Written as {"sx", "sy", "ex", "ey", "halfwidth"}; the decoder also takes
// {"start", "end", "half_width"} when both "start" and "end" are present. The
// decoded bounds stay zero until the owner recomputes them.
VEMO_DECLARE_JSON_CODEC(vemo::core::OrientedRect)
