// Any text as a stored metadata value, through every typed read of an area's
// metadata and both scheduling-point list readers, then every key of an
// area set to it through the derived sills, margins, points and labels.
// Refusals are fine; exceptions, crashes and endless loops are not.
#include "areas/common/area_geometry.h"
#include "areas/common/area_metadata.h"
#include "core/metadata_json.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::core;
    using namespace vemo::kairon::pilot_deck;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Metadata metadata{{"k", text},
                            {area_keys::restrictedSchedulingPoints, text},
                            {area_keys::elevatorExtraFrontSchedulingPoints, text}};
    int32_t number = 0;
    tryGetInt(metadata, "k", number);
    float real = 0;
    getTyped(metadata, "k", real);
    bool flag = false;
    getTyped(metadata, "k", flag);
    std::vector<int32_t> numbers;
    getTyped(metadata, "k", numbers);
    std::vector<Vector2f> points;
    readRestrictedPoints(metadata, points);
    std::vector<Location> locations;
    readElevatorPoints(metadata, area_keys::elevatorExtraFrontSchedulingPoints, locations);

    RectangleArea area({0, 0}, {2, 0}, 0.5f, vemo::features::artifact_provider::ArtifactUsage::ElevatorArea);
    for (const AreaMetadataKey& key : areaMetadataKeys) area.metadata[key.key] = text;
    elevatorSills(area);
    escapeMargin(area);
    restrictedSchedulingPoints(area);
    if (const auto sides = elevatorSchedulingPoints(area)) {
        for (const NamedPoint& point : sides->front) overlayLabel(point.name);
    }
    overlayLabel(text);
    return 0;
}
