// The channel over a UDP socket with its peer set; sends go to the peer only.
// Each read takes a whole datagram (up to 65536 bytes), so none is cut. UDP
// has no end of stream: an empty datagram is skipped, and while its driver
// expects data a peer from which no byte came for the silence time-out (the
// sockets' 10 s receive time-out unless set) counts as a lost link, like a
// failed receive. An idle lidar sends nothing, so silence alone ends nothing;
// the silence clock restarts when the driver starts expecting data.
#pragma once

#include "lidar/net/dgram_socket.h"
#include "lidar/net/socket_channel.h"

#include <atomic>
#include <chrono>

namespace kx::net {

class UDPChannel final : public SocketChannel<DGramSocket> {
public:
    static constexpr uint32_t readSize = 65536;
    static constexpr std::chrono::milliseconds defaultSilenceTimeout{10000};

    explicit UDPChannel(Protocol& protocol) : SocketChannel(protocol, readSize) {}
    ~UDPChannel() override { detach(); }

    // Before the socket is attached.
    void setSilenceTimeout(std::chrono::milliseconds timeout) { silenceTimeout_ = timeout; }

    void expectData(bool expected) override
    {
        if (expected == watching_) return;
        // The driver's calls come one at a time. The clock first: a receive
        // thread that sees the watch armed reads the new time.
        if (expected) lastHeard_ = std::chrono::steady_clock::now();
        watching_ = expected;
    }

protected:
    Result writeBytes(const uint8_t* bytes, uint32_t length) override
    {
        return socket().sendTo(nullptr, bytes, length);
    }
    Result readBytes(uint8_t* buffer, uint32_t capacity, uint32_t& count) override
    {
        const Result read = socket().recvFrom(buffer, capacity, count, nullptr);
        if (read == ResultOk && count > 0) lastHeard_ = std::chrono::steady_clock::now();
        return read;
    }
    Result waitReadable(uint32_t& available) override
    {
        const Result waited = SocketChannel::waitReadable(available);
        const bool silent = watching_ && std::chrono::steady_clock::now() - lastHeard_.load() >= silenceTimeout_;
        return waited == ResultTimeout && silent ? ResultFailed : waited;
    }
    bool emptyReadEndsLink() const override { return false; }

private:
    std::chrono::milliseconds silenceTimeout_ = defaultSilenceTimeout;
    std::atomic<bool> watching_{false};
    std::atomic<std::chrono::steady_clock::time_point> lastHeard_{std::chrono::steady_clock::time_point()};
};

} // namespace kx::net
