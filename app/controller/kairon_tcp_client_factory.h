// The controller's robot clients over the robot's TCP protocol. Stateless; work
// thread.
#pragma once

#include "host_api/controller/i_robot_client_factory.h"

namespace vemo::robot_platforms::kairon::ctrl {

class KaironTcpClientFactory : public IRobotClientFactory {
public:
    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> createClient() override;
    void connect(robot_platforms::detail::KaironAsyncClient& client, const std::string& host, int port,
                 ConnectCallback callback) override;
    void disconnect(robot_platforms::detail::KaironAsyncClient& client) override;
    bool heardOnlyOtherProtocol(const robot_platforms::detail::KaironAsyncClient& client) const override;
};

} // namespace vemo::robot_platforms::kairon::ctrl
