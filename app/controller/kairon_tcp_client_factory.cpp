/*
 * Makes robot clients that talk TCP, and later connects, disconnects and questions them. Callers
 * hold the general KaironAsyncClient, so the calls that take a client back cast it down to the
 * KaironTcpClient it was made as.
 */
#include "controller/kairon_tcp_client_factory.h"

#include "robot_platforms/detail/kairon_tcp_client.h"

#include <utility>

namespace vemo::robot_platforms::kairon::ctrl {

using robot_platforms::detail::KaironAsyncClient;
using robot_platforms::detail::KaironTcpClient;

KaironTcpClientFactory::KaironTcpClientFactory(std::chrono::milliseconds requestTimeout)
    : requestTimeout_(requestTimeout)
{
}

boost::shared_ptr<KaironAsyncClient> KaironTcpClientFactory::createClient()
{
    const boost::shared_ptr<KaironTcpClient> client = KaironTcpClient::create();
    // Set before the client is handed out, so its first request already has the limit; the count
    // of milliseconds must fit an int.
    client->setRequestTimeout(static_cast<int>(requestTimeout_.count()));
    return client;
}

// The clients that come back are those createClient made.
void KaironTcpClientFactory::connect(KaironAsyncClient& client, const std::string& host, int port,
                                     ConnectCallback callback)
{
    // static_cast checks nothing at run time: a client of another class here is undefined
    // behaviour.
    static_cast<KaironTcpClient&>(client).connect(host, port, std::move(callback));
}

void KaironTcpClientFactory::disconnect(KaironAsyncClient& client)
{
    static_cast<KaironTcpClient&>(client).disconnect();
}

bool KaironTcpClientFactory::heardOnlyOtherProtocol(const KaironAsyncClient& client) const
{
    return static_cast<const KaironTcpClient&>(client).heardOnlyOtherProtocol();
}

} // namespace vemo::robot_platforms::kairon::ctrl
