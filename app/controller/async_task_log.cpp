/*
 * Builds the shared log source on first use; later calls return it.
 */
#include "controller/async_task_log.h"

namespace vemo::robot_platforms::kairon::ctrl {

const system::util::Logger& asyncTaskLog()
{
    static const system::util::Logger log("pilotdeck.ctrl.AsyncTask");
    return log;
}

} // namespace vemo::robot_platforms::kairon::ctrl
