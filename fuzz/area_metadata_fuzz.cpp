// Any text as a stored metadata value, through every typed read of an area's
// metadata. Refusals are fine; exceptions and crashes are not.
#include "core/metadata_json.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::core;
    const Metadata metadata{{"k", std::string(reinterpret_cast<const char*>(data), size)}};
    int32_t number = 0;
    tryGetInt(metadata, "k", number);
    float real = 0;
    getTyped(metadata, "k", real);
    bool flag = false;
    getTyped(metadata, "k", flag);
    std::vector<int32_t> numbers;
    getTyped(metadata, "k", numbers);
    std::vector<Vector2f> points;
    getJsonPoints(metadata, "k", points);
    return 0;
}
