// A list of integers, each with an optional second integer, that travels as
// plain base64 of a packed body: count, presence bitmap, values, optional
// values. The label stays local. Plain values, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::core {

struct PackedValueEntry {
    int32_t value = 0;
    boost::optional<int32_t> optionalValue;
    std::string label;  // not carried
};

} // namespace vemo::core

// Text that is not base64, or whose bytes end before what they announce, is
// refused with std::invalid_argument("value").
VEMO_DECLARE_JSON_CODEC(std::vector<vemo::core::PackedValueEntry>)
