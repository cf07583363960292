// The channel over a connected TCP socket; each read takes what has arrived,
// up to 64 KiB, so a fast stream costs few hand-offs to the decode thread.
// A peer that closes the connection, or one silent past the silence time-out
// while data is expected, ends reception with event 4. stop shuts
// the receive side, so the receive thread's wait ends at once.
#pragma once

#include "lidar/net/socket_channel.h"
#include "lidar/net/stream_socket.h"

namespace kx::net {

class TCPChannel final : public SocketChannel<StreamSocket> {
public:
    static constexpr uint32_t readSize = 65536;

    explicit TCPChannel(Protocol& protocol) : SocketChannel(protocol, readSize) {}
    ~TCPChannel() override { detach(); }

protected:
    Result writeBytes(const uint8_t* bytes, uint32_t length) override { return socket().send(bytes, length); }
    Result readBytes(uint8_t* buffer, uint32_t capacity, uint32_t& count) override
    {
        const Result read = socket().recv(buffer, capacity, count);
        if (read == ResultOk && count > 0) heard();
        return read;
    }
    void interruptWaits() override
    {
        if (attached()) socket().shutdown(StreamSocket::shutdownReceive);
    }
};

} // namespace kx::net
