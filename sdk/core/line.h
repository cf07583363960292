// A line segment of the map (virtual walls, tracks, corridor boundaries) with
// its id. One line, and a list of them, travel as a blob of 20-byte records.
// Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>
#include <vector>

namespace vemo::core {

struct Line {
    float startX = 0;
    float startY = 0;
    float endX = 0;
    float endY = 0;
    int32_t id = 0;
};

constexpr size_t LINE_RECORD_SIZE = 20;

} // namespace vemo::core

// A blob string of one record; the decoder refuses any other length.
VEMO_DECLARE_JSON_CODEC(vemo::core::Line)
// Encodes as the blob string itself; decodes the blob under "lines" of a reply.
VEMO_DECLARE_JSON_CODEC(std::vector<vemo::core::Line>)
