// Robot clients for controller tests: every connection gets a new
// ScriptedClient, scripted by the test's function before the controller sends
// anything through it. Opening succeeds at once, or fails at once with the
// error the test set (a network that cannot be reached). Closing delivers what the
// scripts held back, so a script of Delivery::Never stands for a request that
// the closing connection answers, as the TCP client answers its waiting
// requests with an error. The clients live as long as the factory, so none
// ends on its own completion thread. createClient, connect and disconnect run
// on the controller's work thread; clients() on any thread.
#pragma once

#include "host_api/controller/i_robot_client_factory.h"
#include "support/scripted_client.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <mutex>
#include <vector>

namespace pilotdeck::test {

class ScriptedClientFactory : public vemo::robot_platforms::kairon::ctrl::IRobotClientFactory {
public:
    using Prepare = std::function<void(ScriptedClient&)>;

    explicit ScriptedClientFactory(Prepare prepare);

    boost::shared_ptr<vemo::robot_platforms::detail::KaironAsyncClient> createClient() override;
    void connect(vemo::robot_platforms::detail::KaironAsyncClient& client, const std::string& host, int port,
                 ConnectCallback callback) override;
    void disconnect(vemo::robot_platforms::detail::KaironAsyncClient& client) override;
    // Scripted clients speak only the robot protocol.
    bool heardOnlyOtherProtocol(const vemo::robot_platforms::detail::KaironAsyncClient&) const override
    {
        return false;
    }

    // In the order the connections made them.
    std::vector<boost::shared_ptr<ScriptedClient>> clients() const;
    // Every later opening fails with error; an empty one lets them succeed again.
    void failConnectsWith(const boost::system::error_code& error);

private:
    const Prepare prepare_;
    mutable std::mutex mutex_;
    std::vector<boost::shared_ptr<ScriptedClient>> clients_;
    boost::system::error_code connectError_;
};

} // namespace pilotdeck::test
