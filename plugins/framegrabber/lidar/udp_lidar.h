// A lidar reached by UDP datagrams. Opening only sets the peer, so it succeeds
// with no lidar there (the probe then fails), and a silent peer is no lost
// link: there is no link-loss watch and the lidar is always available.
#pragma once

#include "framegrabber/lidar/socket_lidar.h"

#include "lidar/net/dgram_socket.h"
#include "lidar/net/udp_channel.h"

namespace vemo::kairon::pilot_deck {

class UDPLidar final : public SocketLidar<kx::net::DGramSocket, kx::net::UDPChannel> {
public:
    UDPLidar(uint16_t port, const QString& host, LidarTaskHostPtr taskHost);
    ~UDPLidar() override;

    bool isAvailable() override { return true; }

protected:
    kx::Result connectSocket(kx::net::DGramSocket& socket) override;
};

} // namespace vemo::kairon::pilot_deck
