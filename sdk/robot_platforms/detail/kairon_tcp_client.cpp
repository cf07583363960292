#include "robot_platforms/detail/kairon_tcp_client.h"

#include "robot_platforms/detail/kairon_tcp_connection.h"
#include "system/util/non_blocking_scope.h"

#include <boost/make_shared.hpp>

#include <utility>

namespace vemo::robot_platforms::detail {

KaironTcpClient::KaironTcpClient() : connection_(boost::make_shared<KaironTcpConnection>()) {}

boost::shared_ptr<KaironTcpClient> KaironTcpClient::create() { return boost::make_shared<KaironTcpClient>(); }

KaironTcpClient::~KaironTcpClient()
{
    // The transport's join detaches instead when this runs on the IO thread itself.
    connection_->close();
    connection_->join();
}

void KaironTcpClient::connect(const std::string& host, int port, ConnectCallback callback)
{
    {
        std::lock_guard<std::mutex> lock(hostMutex_);
        host_ = host;
    }
    connection_->connect(host, port, [callback = std::move(callback)](const boost::system::error_code& error) {
        system::util::NonBlockingScope onIoThread;
        if (callback)
            callback(error);
    });
    connection_->start();
}

void KaironTcpClient::disconnect()
{
    connection_->close();
    connection_->close();
}

std::string KaironTcpClient::getHost() const
{
    std::lock_guard<std::mutex> lock(hostMutex_);
    return host_;
}

} // namespace vemo::robot_platforms::detail
