// The robot's health report: warning, error and fatal flags, the errors, and
// the disconnection flags that newer robots add. Polled by the controller;
// plain value, any thread.
#pragma once

#include "features/system_resource/base_error.h"

#include <vector>

namespace vemo::features::system_resource {

struct BaseHealthInfo {
    bool hasWarning = false;
    bool hasError = false;
    bool hasFatal = false;
    std::vector<BaseError> errors;
    boost::optional<bool> hasSystemEmergencyStop;
    boost::optional<bool> hasLidarDisconnected;
    boost::optional<bool> hasKdkDisconnected;
    boost::optional<bool> hasDepthCameraDisconnected;
};

} // namespace vemo::features::system_resource

// The optional flags are written when set and read, with asBool(), whenever present.
VEMO_DECLARE_JSON_CODEC(vemo::features::system_resource::BaseHealthInfo)
