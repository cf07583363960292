// How a controller reaches its robot and how long it waits while connecting.
// Given once to Controller::create.
#pragma once

#include "host_api/controller/i_robot_client_factory.h"
#include "robot_platforms/detail/kairon_request_timeout.h"
#include "system/util/i_time_provider.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <memory>

namespace vemo::robot_platforms::kairon::ctrl {

struct ControllerOptions {
    // Empty: the robot's TCP client.
    std::shared_ptr<IRobotClientFactory> clientFactory;
    // Past it the attempt fails and the half-open client is closed.
    std::chrono::milliseconds connectDeadline{10000};
    // For each of the version, device-information and configuration answers while connecting.
    std::chrono::milliseconds deviceInfoWait{3000};
    // For the operations that wait for the robot's answer themselves.
    std::chrono::milliseconds requestWait{30000};
    // Past it the TCP client fails a request the robot has not answered; a test shortens it.
    std::chrono::milliseconds requestTimeout{robot_platforms::detail::kaironRequestTimeoutMs};
    // From a confirmed map clearing to the full map synchronisation it asks for.
    std::chrono::milliseconds syncAfterMapCleared{1500};
    // Paces the status thread's cycles and says which items are due. Empty: the
    // steady clock; a test steps a clock of its own to count cycles exactly.
    boost::shared_ptr<system::util::ITimeProvider> statusTime;
};

} // namespace vemo::robot_platforms::kairon::ctrl
