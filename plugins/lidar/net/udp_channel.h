// The channel over a UDP socket with its peer set; sends go to the peer only.
// Each read takes a whole datagram (up to 65536 bytes), so none is cut. UDP
// has no end of stream: an empty datagram is skipped, and only the silence
// time-out or a failed receive loses the link.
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
        const Result read = socket().recvFrom(buffer, capacity, count, nullptr);
        if (read == ResultOk && count > 0) heard();
        return read;
    }
    bool emptyReadEndsLink() const override { return false; }
};

} // namespace kx::net
