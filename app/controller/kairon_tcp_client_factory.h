// The controller's robot clients over the robot's TCP protocol, each with the
// controller's request time-out. Work thread.
#pragma once

#include "host_api/controller/controller_options.h"
#include "host_api/controller/i_robot_client_factory.h"

#include <chrono>

namespace vemo::robot_platforms::kairon::ctrl {

class KaironTcpClientFactory : public IRobotClientFactory {
public:
    explicit KaironTcpClientFactory(std::chrono::milliseconds requestTimeout = ControllerOptions().requestTimeout);

    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> createClient() override;
    void connect(robot_platforms::detail::KaironAsyncClient& client, const std::string& host, int port,
                 ConnectCallback callback) override;
    void disconnect(robot_platforms::detail::KaironAsyncClient& client) override;
    bool heardOnlyOtherProtocol(const robot_platforms::detail::KaironAsyncClient& client) const override;

private:
    std::chrono::milliseconds requestTimeout_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
