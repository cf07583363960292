// Outside JSON text through the value decoders: rectangle areas, lines, poses,
// rectangles, location lists and int-keyed maps. A decoder may refuse its
// input only with a standard exception; whatever it accepts must encode again.
#include "system/codec/json_codec.h"
#include "core/line.h"
#include "core/location.h"
#include "core/pose.h"
#include "core/rectangle.h"
#include "features/artifact_provider/rectangle_area.h"
#include "system/util/json_text.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

template <typename T>
void decodeAndEncode(const Json::Value& json) {
    try {
        const T value = vemo::core::fromJson<T>(json);
        (void)vemo::core::toJson(value);
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    Json::Value json;
    if (!vemo::system::util::parseJsonText(text, text + size, json)) {
        return 0;
    }
    using vemo::features::artifact_provider::RectangleArea;
    decodeAndEncode<RectangleArea>(json);
    decodeAndEncode<std::vector<RectangleArea>>(json);
    decodeAndEncode<std::vector<vemo::core::Line>>(json);
    decodeAndEncode<vemo::core::Line>(json);
    decodeAndEncode<std::vector<vemo::core::Pose>>(json);
    decodeAndEncode<vemo::core::RectangleI>(json);
    decodeAndEncode<std::vector<vemo::core::Location>>(json);
    decodeAndEncode<std::map<int32_t, std::map<std::string, std::string>>>(json);
    decodeAndEncode<uint64_t>(json);
    return 0;
}
