// A lidar on a TCP connection; a lost connection, or one whose lidar fell
// silent while it should send, makes it unusable (status 1). A probe that
// heard nothing by its answer's time-out may be listened on afterwards for
// the verdict wait, off the GUI thread, so a peer that answers late in
// another protocol and hangs up is named so.
// Created by the lidar manager; GUI thread and the lidar's tasks.
#pragma once

#include "framegrabber/lidar/socket_lidar.h"

#include "lidar/net/stream_socket.h"
#include "lidar/net/tcp_channel.h"

namespace vemo::kairon::pilot_deck {

class TCPLidar final : public SocketLidar<kx::net::StreamSocket, kx::net::TCPChannel> {
public:
    // Another program's server, answering a loaded machine, is heard within it.
    static constexpr std::chrono::milliseconds verdictWait{2000};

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
