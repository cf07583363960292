// Any text as a stored metadata value, through every typed read of an area's
// metadata and both scheduling-point list readers. Refusals are fine;
// exceptions and crashes are not.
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
    return 0;
}
