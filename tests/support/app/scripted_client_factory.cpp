/*
 * Hands out scripted clients and keeps a shared pointer to each. One mutex guards the client list
 * and the connect error, and neither the prepare function nor the connect callback runs under it.
 */
#include "support/app/scripted_client_factory.h"

#include <boost/make_shared.hpp>

#include <utility>

namespace pilotdeck::test {

using vemo::robot_platforms::detail::KaironAsyncClient;

ScriptedClientFactory::ScriptedClientFactory(Prepare prepare) : prepare_(std::move(prepare)) {}

boost::shared_ptr<KaironAsyncClient> ScriptedClientFactory::createClient()
{
    const auto client = boost::make_shared<ScriptedClient>();
    // Runs before the client joins the list, so clients() does not return one still unscripted.
    if (prepare_)
        prepare_(*client);
    std::lock_guard<std::mutex> lock(mutex_);
    clients_.push_back(client);
    return client;
}

void ScriptedClientFactory::connect(KaironAsyncClient&, const std::string&, int, ConnectCallback callback)
{
    boost::system::error_code error;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        error = connectError_;
    }
    // The error was copied under the lock, so the callback may call failConnectsWith or clients()
    // without deadlock. A default error_code means success.
    callback(error);
}

void ScriptedClientFactory::failConnectsWith(const boost::system::error_code& error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    connectError_ = error;
}

// Only clients of createClient come back here.
void ScriptedClientFactory::disconnect(KaironAsyncClient& client)
{
    static_cast<ScriptedClient&>(client).deliverHeld();
}

std::vector<boost::shared_ptr<ScriptedClient>> ScriptedClientFactory::clients() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return clients_;
}

} // namespace pilotdeck::test
