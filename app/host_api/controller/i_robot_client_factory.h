// Where a controller gets the robot client of each connection, and how that
// client is opened and closed. The program uses the TCP client; tests may hand
// in a scripted client. Called on the controller's work thread.
#pragma once

#include "robot_platforms/detail/kairon_async_client.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/system/error_code.hpp>

#include <string>

namespace vemo::robot_platforms::kairon::ctrl {

class IRobotClientFactory {
public:
    // The outcome of opening, once, on any thread.
    using ConnectCallback = boost::function<void(const boost::system::error_code&)>;

    virtual ~IRobotClientFactory() = default;

    // A new client, not yet connected.
    virtual boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> createClient() = 0;
    // Only clients that createClient made come back here.
    virtual void connect(robot_platforms::detail::KaironAsyncClient& client, const std::string& host, int port,
                         ConnectCallback callback) = 0;
    // Requests still waiting then complete with an error.
    virtual void disconnect(robot_platforms::detail::KaironAsyncClient& client) = 0;
    // Any thread: before any reply, the peer has sent only bytes of another
    // protocol. A wait of the caller's own that ran out then names that.
    virtual bool heardOnlyOtherProtocol(const robot_platforms::detail::KaironAsyncClient& client) const = 0;
};

} // namespace vemo::robot_platforms::kairon::ctrl
