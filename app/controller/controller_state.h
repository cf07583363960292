// The life of one controller connection. Held atomically by the controller;
// any thread reads it.
#pragma once

#include <cstdint>

namespace vemo::robot_platforms::kairon::ctrl {

enum class ControllerState : int32_t {
    idle = 0,          // constructed, never connected
    connecting = 1,    // from asyncConnect until the attempt ends
    connected = 3,     // connected and initialised
    stopping = 4,      // the work loop has ended
    disconnected = 5,  // cleaned up, after a stop or a failed attempt
};

} // namespace vemo::robot_platforms::kairon::ctrl
