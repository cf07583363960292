/*
 * Converts a rectangle area to and from JSON in two forms: one with "usage" and "metadata", and an
 * older one with a numeric "type". Encoding writes the first form and adds "type" where the usage
 * has one; decoding prefers "usage" and falls back to "type". A schedule area keeps its sub-type
 * as JSON text in the metadata, which is how the number survives a round trip.
 */
#include "features/artifact_provider/rectangle_area.h"

#include "system/codec/json_record.h"
#include "system/util/json_text.h"

#include <string>

namespace vemo::features::artifact_provider {

RectangleArea::RectangleArea(uint32_t id_, const core::OrientedRect& rect_, ArtifactUsage usage_)
    : id(id_),
      rect(rect_.startX, rect_.startY, rect_.endX, rect_.endY, rect_.halfWidth),
      usage(usage_) {}

RectangleArea::RectangleArea(const core::Vector2f& start, const core::Vector2f& end, float halfWidth,
                             ArtifactUsage usage_)
    : rect(start.x(), start.y(), end.x(), end.y(), halfWidth), usage(usage_) {}

namespace {

// False when there is no stored sub-type or its text does not parse or convert.
bool scheduleSubType(const core::Metadata& metadata, uint32_t& subType) {
    const auto found = metadata.find(RECTANGLE_AREA_TYPE_KEY);
    if (found == metadata.end()) {
        return false;
    }
    Json::Value parsed;
    if (!system::util::parseJsonText(found->second, parsed)) {
        return false;
    }
    // asUInt throws for text or a negative number such as -1. Catching it here lets the encoder
    // leave out "type" instead of failing.
    try {
        subType = parsed.asUInt();
        return true;
    } catch (const Json::Exception&) {
        return false;
    }
}

// Maintenance is 0 and a schedule area uses its stored sub-type; the other usages have no number
// and get no "type".
void writeLegacyType(const RectangleArea& area, Json::Value& out) {
    if (area.usage == ArtifactUsage::MaintenanceArea) {
        out["type"] = 0u;
    } else if (area.usage == ArtifactUsage::ScheduleArea) {
        uint32_t subType = 0;
        if (scheduleSubType(area.metadata, subType)) {
            out["type"] = subType;
        }
    }
}

// Reverse of writeLegacyType: 0 becomes a maintenance area, while 3 becomes a schedule area with
// "3" and a newline in its metadata, which scheduleSubType parses back to 3. A value that does not
// convert throws out of decode.
void readLegacyType(const Json::Value& type, RectangleArea& area) {
    const uint32_t subType = type.asUInt();
    if (subType == 0) {
        area.usage = ArtifactUsage::MaintenanceArea;
        return;
    }
    area.usage = ArtifactUsage::ScheduleArea;
    // What JsonCpp's compact writer makes of an unsigned integer.
    area.metadata[RECTANGLE_AREA_TYPE_KEY] = std::to_string(subType) + "\n";
}

} // namespace
} // namespace vemo::features::artifact_provider

using vemo::core::findMember;
using vemo::core::fromJson;
using vemo::core::memberOrNull;
using vemo::core::OrientedRect;
using vemo::core::toJson;
using vemo::features::artifact_provider::ArtifactUsage;
using vemo::features::artifact_provider::RectangleArea;

Json::Value vemo::core::JsonCodec<RectangleArea>::encode(const RectangleArea& value) {
    Json::Value out;
    out["id"] = toJson(value.id);
    out["rect"] = toJson(value.rect);
    out["usage"] = toJson(value.usage);
    out["metadata"] = toJson(value.metadata);
    vemo::features::artifact_provider::writeLegacyType(value, out);
    return out;
}

RectangleArea vemo::core::JsonCodec<RectangleArea>::decode(const Json::Value& json) {
    const uint32_t id = fromJson<uint32_t>(memberOrNull(json, "id"));
    OrientedRect rect;
    // "rect" wins over "area" when both are present; with neither, the rectangle keeps its default
    // value.
    if (const Json::Value* found = findMember(json, "rect")) {
        rect = fromJson<OrientedRect>(*found);
    } else if (const Json::Value* area = findMember(json, "area")) {
        rect = fromJson<OrientedRect>(*area);
    }
    // Maintenance is the starting usage and remains when the JSON has neither "usage" nor "type".
    RectangleArea result(id, rect, ArtifactUsage::MaintenanceArea);
    // With "usage" present, "type" is ignored, so JSON written by encode is read from its full
    // form. Metadata is read only on this branch.
    if (const Json::Value* usage = findMember(json, "usage")) {
        result.usage = fromJson<ArtifactUsage>(*usage);
        result.metadata = fromJson<vemo::core::Metadata>(memberOrNull(json, "metadata"));
    } else if (const Json::Value* type = findMember(json, "type")) {
        vemo::features::artifact_provider::readLegacyType(*type, result);
    }
    return result;
}
