// A lidar on a TCP connection; a lost connection, or one whose lidar fell
// silent while it should send, makes it unusable (status 1).
// Created by the lidar manager; GUI thread and the lidar's tasks.
#pragma once

#include "framegrabber/lidar/socket_lidar.h"

#include "lidar/net/stream_socket.h"
#include "lidar/net/tcp_channel.h"

namespace vemo::kairon::pilot_deck {

class TCPLidar final : public SocketLidar<kx::net::StreamSocket, kx::net::TCPChannel> {
public:
    TCPLidar(uint16_t port, const QString& host, LidarTaskHostPtr taskHost);
    ~TCPLidar() override;

    // A fresh connection to the address succeeds (and is closed again).
    bool isAvailable() override;

protected:
    kx::Result connectSocket(kx::net::StreamSocket& socket) override;
    // A stream ends when the lidar closes it.
    LidarLinkFailure::Kind quietLoss() const override { return LidarLinkFailure::peerClosed; }
};

} // namespace vemo::kairon::pilot_deck
