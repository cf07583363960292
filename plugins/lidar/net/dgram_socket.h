// A UDP socket of the driver stack. create gives an IPv4 socket with address
// reuse and 10 s send and receive time-outs; it sends only to its peer
// (nothing is broadcast).
#pragma once

#include "lidar/net/socket_base.h"

#include <memory>

namespace kx::net {

class DGramSocket : public SocketBase {
public:
    // Null when no socket could be opened.
    static std::unique_ptr<DGramSocket> create();

    // None: a zero address.
    virtual Result setPeer(const SocketAddress* peer) = 0;
    // To the address, or to the peer when none; ResultBadAnswer for a datagram too large.
    virtual Result sendTo(const SocketAddress* address, const uint8_t* bytes, uint32_t length) = 0;
    virtual Result recvFrom(uint8_t* buffer, uint32_t size, uint32_t& count, SocketAddress* sender) = 0;
    // As StreamSocket::lastError, after the socket's own slots.
    virtual int lastError() const = 0;
};

} // namespace kx::net
