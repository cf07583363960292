// DGramSocket over a POSIX UDP socket.
#pragma once

#include "lidar/arch/socket_impl.h"
#include "lidar/net/dgram_socket.h"

namespace kx::arch::net {

class DGramSocketImpl : public SocketImpl<kx::net::DGramSocket> {
public:
    using SocketImpl::SocketImpl;

    Result setPeer(const kx::net::SocketAddress* peer) override;
    // A null address sends to the peer set before.
    Result sendTo(const kx::net::SocketAddress* address, const uint8_t* bytes, uint32_t length) override;
    Result recvFrom(uint8_t* buffer, uint32_t size, uint32_t& count, kx::net::SocketAddress* sender) override;

private:
    // Only stored, without connecting the socket: it serves as the default destination, and
    // recvFrom does not filter senders by it.
    kx::net::SocketAddress peer_;
};

} // namespace kx::arch::net
