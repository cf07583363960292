// A lidar reached by UDP datagrams. Opening only sets the peer, so it succeeds
// with no lidar there (the probe then fails) and the lidar is always
// available. A failed receive, or a peer silent for the silence time-out
// while a scan runs, is a lost link, as on the other links (an unanswered
// request times out); an idle lidar stays connected however long it is silent.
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
    // Datagrams only stop coming.
    LidarLinkFailure::Kind quietLoss() const override { return LidarLinkFailure::noAnswer; }
};

} // namespace vemo::kairon::pilot_deck
