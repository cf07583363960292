// Life-cycle states of a service. Written by the service base under its own lock,
// read by the registry and by callers on any thread.
#pragma once

#include <cstdint>

namespace vemo::context {

enum class ServiceStatus : int32_t {
    Stopped = 0,
    Starting = 1,
    Started = 2,
    Stopping = 3,
};

} // namespace vemo::context
