// A reply that carries only a result code. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::core {

struct ResultCodeHolder {
    int32_t code = 0;
};

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(vemo::core::ResultCodeHolder)
