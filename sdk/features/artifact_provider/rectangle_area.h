// An oriented rectangle area of the map with its id, usage and metadata; the
// artifact commands, the rectangle-area map and the area tools exchange it.
// Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"
#include "core/metadata.h"
#include "core/oriented_rect.h"
#include "core/vector2f.h"
#include "features/artifact_provider/artifact_usage.h"

#include <cstdint>

namespace vemo::features::artifact_provider {

struct RectangleArea {
    uint32_t id = 0;
    core::OrientedRect rect;
    ArtifactUsage usage = ArtifactUsage::MaintenanceArea;
    core::Metadata metadata;

    RectangleArea() = default;
    // The rect's bounding box is recomputed from its five values.
    RectangleArea(uint32_t id_, const core::OrientedRect& rect_, ArtifactUsage usage_);
    RectangleArea(const core::Vector2f& start, const core::Vector2f& end, float halfWidth,
                  ArtifactUsage usage_);
};

// Metadata key of a schedule area's sub-type: compact JSON text of an unsigned
// integer ("5\n").
constexpr const char* RECTANGLE_AREA_TYPE_KEY = "rectangle_area_type";

} // namespace vemo::features::artifact_provider

// {"id", "rect", "usage", "metadata"} plus the legacy "type": 0 for maintenance
// areas, the sub-type for schedule areas that have one. The decoder also takes
// "area" for "rect", and "type" when "usage" is absent.
VEMO_DECLARE_JSON_CODEC(vemo::features::artifact_provider::RectangleArea)
