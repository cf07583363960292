// What the robot manager is built with: where its controllers come from, how
// long a reconnect pauses before each attempt, how long the GUI thread waits for
// a connect run or a controller to stop, and the context its services are found
// in. The defaults are the program's; tests shorten the times.
#pragma once

#include "context/i_context.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <functional>
#include <memory>

namespace vemo::robot_platforms::kairon::ctrl {
class Controller;
}

namespace vemo::kairon::pilot_deck {

// Called on the connect thread for every attempt: a new, unconnected controller.
using ControllerFactory = std::function<std::shared_ptr<robot_platforms::kairon::ctrl::Controller>()>;

struct RobotManagerOptions {
    // Empty: Controller::create.
    ControllerFactory createController;
    std::chrono::milliseconds reconnectPause{5000};
    // Past it a disconnect goes on and the rest of the stop finishes in the background.
    std::chrono::milliseconds stopWait{3000};
    // Empty: the application context; the configuration service is looked up in it.
    boost::shared_ptr<context::IContext> context;
};

} // namespace vemo::kairon::pilot_deck
