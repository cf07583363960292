/*
 * Ties the abstract controller to its concrete class, so that callers need only the interface
 * header.
 */
#include "host_api/controller/controller.h"

#include "controller/kdk_controller_impl.h"

#include <utility>

namespace vemo::robot_platforms::kairon::ctrl {

std::shared_ptr<Controller> Controller::create(ControllerOptions options)
{
    return std::make_shared<KdkControllerImpl>(std::move(options));
}

} // namespace vemo::robot_platforms::kairon::ctrl
