/*
 * Adapts the shared socket lidar to datagrams, where connecting means no more than setting the
 * peer address.
 */
#include "framegrabber/lidar/udp_lidar.h"

namespace vemo::kairon::pilot_deck {

UDPLidar::UDPLidar(uint16_t port, const QString& host, LidarTaskHostPtr taskHost)
    : SocketLidar(port, host, std::move(taskHost), linkUdp)
{
}

UDPLidar::~UDPLidar()
{
    // Later, the base destructor couldn't reach these overrides.
    closeDevice();
}

kx::Result UDPLidar::connectSocket(kx::net::DGramSocket& socket)
{
    return socket.setPeer(&address());
}

} // namespace vemo::kairon::pilot_deck
