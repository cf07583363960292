// The log source of the controller core, which its collaborators (the polling
// table, the status cache, the map synchronisation) write on as well. Any thread.
#pragma once

#include "system/util/logger.h"

namespace vemo::robot_platforms::kairon::ctrl {

inline const system::util::Logger& controllerImplLog()
{
    static const system::util::Logger log("vemo.robot_platforms.kairon.ctrl.ControllerImpl");
    return log;
}

} // namespace vemo::robot_platforms::kairon::ctrl
