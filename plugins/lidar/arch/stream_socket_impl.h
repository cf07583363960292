// StreamSocket over a POSIX TCP socket. Sends never raise SIGPIPE; a send
// loops until the system took every byte.
#pragma once

#include "lidar/arch/socket_impl.h"
#include "lidar/net/stream_socket.h"

namespace kx::arch::net {

class StreamSocketImpl : public SocketImpl<kx::net::StreamSocket> {
public:
    using SocketImpl::SocketImpl;

    Result connect(const kx::net::SocketAddress& address) override;
    Result listen(int backlog) override;
    std::unique_ptr<kx::net::StreamSocket> accept(kx::net::SocketAddress* peer) override;
    Result waitForConnection(uint32_t milliseconds) override { return waitReadable(milliseconds); }
    Result send(const uint8_t* bytes, uint32_t length) override;
    Result recv(uint8_t* buffer, uint32_t size, uint32_t& count) override;
    Result peerAddress(kx::net::SocketAddress& address) override;
    Result shutdown(int how) override;
    Result setKeepAlive(bool on) override;
    Result setNoDelay(bool on) override;

private:
    bool setBlocking(bool blocking);
};

} // namespace kx::arch::net
