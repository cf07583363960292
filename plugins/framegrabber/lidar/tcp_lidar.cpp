/*
 * Adds the stream socket's connect to the shared socket lidar, both for the real link and for the
 * availability check, which uses a socket of its own and leaves the lidar's untouched.
 */
#include "framegrabber/lidar/tcp_lidar.h"

namespace vemo::kairon::pilot_deck {

TCPLidar::TCPLidar(uint16_t port, const QString& host, LidarTaskHostPtr taskHost)
    : SocketLidar(port, host, std::move(taskHost), linkTcp)
{
    setVerdictWait(verdictWait);
}

TCPLidar::~TCPLidar()
{
    // Must run while this class's overrides are still in place.
    closeDevice();
}

bool TCPLidar::isAvailable()
{
    const auto socket = kx::net::StreamSocket::create();
    return socket && socket->connect(address()) == kx::ResultOk;
}

kx::Result TCPLidar::connectSocket(kx::net::StreamSocket& socket)
{
    return socket.connect(address());
}

} // namespace vemo::kairon::pilot_deck
