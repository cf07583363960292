// The one log source of the polling tasks, their issuing step and the stale
// sweep. Any thread.
#pragma once

#include "system/util/logger.h"

namespace vemo::robot_platforms::kairon::ctrl {

const system::util::Logger& asyncTaskLog();

} // namespace vemo::robot_platforms::kairon::ctrl
