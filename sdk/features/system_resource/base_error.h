// One error of the robot's health report, with the component that raised it.
// Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>
#include <string>

namespace vemo::features::system_resource {

// Levels, components and error types are the robot's numbers.
struct BaseError {
    int32_t id = 0;
    uint32_t errorCode = 0;
    int32_t level = 0;
    int32_t component = 0;
    int32_t componentErrorCode = 0;
    std::string message;
    int32_t componentErrorType = -1;
    int32_t componentErrorDeviceId = -1;
};

} // namespace vemo::features::system_resource

// The component error type and device id keep -1 unless their keys are present.
VEMO_DECLARE_JSON_CODEC(vemo::features::system_resource::BaseError)
