// The transform tool's output line and a multi-floor file's "transform" and
// "order" entries are outside input: any bytes give a reading or a refusal,
// never a crash, and a refused transform leaves the floor's as it was.
#include "map_editor/floor_alignment.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::kairon::pilot_deck;
    const std::string text(reinterpret_cast<const char*>(data), size);

    parseTransformToolLine(QString::fromLocal8Bit(text.data(), static_cast<int>(text.size())));

    FloorTransform transform{7, 8, 9};
    if (!readTransform({{"transform", text}}, "transform", transform)
        && (transform.x != 7 || transform.y != 8 || transform.z != 9))
        std::abort();

    int order = -1;
    readFloorOrder(text, order);
    return 0;
}
