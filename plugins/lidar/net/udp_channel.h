// The channel over a UDP socket with its peer set; sends go to the peer only.
// Each read takes a whole datagram (up to 65536 bytes), so none is cut.
#pragma once

#include "lidar/net/dgram_socket.h"
#include "lidar/net/socket_channel.h"

namespace kx::net {

class UDPChannel final : public SocketChannel<DGramSocket> {
public:
    static constexpr uint32_t readSize = 65536;

    explicit UDPChannel(Protocol& protocol) : SocketChannel(protocol, readSize) {}
    ~UDPChannel() override { detach(); }

protected:
    Result writeBytes(const uint8_t* bytes, uint32_t length) override
    {
        return socket().sendTo(nullptr, bytes, length);
    }
    Result readBytes(uint8_t* buffer, uint32_t capacity, uint32_t& count) override
    {
        return socket().recvFrom(buffer, capacity, count, nullptr);
    }
};

} // namespace kx::net
