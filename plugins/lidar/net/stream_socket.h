// A TCP socket of the driver stack. create gives an IPv4 socket with address
// reuse, no Nagle delay and 10 s send and receive time-outs.
#pragma once

#include "lidar/net/socket_base.h"

#include <memory>

namespace kx::net {

class StreamSocket : public SocketBase {
public:
    enum ShutdownKind : int { shutdownReceive = 1, shutdownSend = 2, shutdownBoth = 3 };

    // Null when no socket could be opened.
    static std::unique_ptr<StreamSocket> create();

    // ResultTimeout when the connection is not made within 2 seconds.
    virtual Result connect(const SocketAddress& address) = 0;
    virtual Result listen(int backlog) = 0;
    // Null on failure; peer receives the peer's address when given.
    virtual std::unique_ptr<StreamSocket> accept(SocketAddress* peer) = 0;
    virtual Result waitForConnection(uint32_t milliseconds) = 0;
    // Every byte or a failure: a partial send is not success.
    virtual Result send(const uint8_t* bytes, uint32_t length) = 0;
    // count 0 with ResultOk: the peer closed the connection.
    virtual Result recv(uint8_t* buffer, uint32_t size, uint32_t& count) = 0;
    virtual Result peerAddress(SocketAddress& address) = 0;
    // 1 receive, 2 send, any other value both.
    virtual Result shutdown(int how) = 0;
    virtual Result setKeepAlive(bool on) = 0;
    virtual Result setNoDelay(bool on) = 0;
    // The system's error number of the last call that failed (ETIMEDOUT for a
    // connect that timed out); 0 while none has. Declared here, after the
    // socket's own slots, so that they keep their places.
    virtual int lastError() const = 0;
};

} // namespace kx::net
