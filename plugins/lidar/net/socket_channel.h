// The part both socket channels share: a socket attached after its lidar
// connected it (not owned), under the socket lock that serialises attach,
// detach and destruction. Constructed with both sides closed, so start runs
// no thread until a socket is attached. Each leaf channel's destructor
// detaches, so no thread outlives the transport operations.
//
// A peer can fall silent while its socket stays up (a UDP peer always does,
// a TCP one that hangs): while the driver expects data, no byte for the
// silence time-out (the sockets' 10 s receive time-out unless set) counts as
// a lost link. An idle lidar sends nothing, so silence alone ends nothing;
// the silence clock restarts when the driver starts expecting data.
#pragma once

#include "lidar/net/channel.h"
#include "lidar/sync/binary_lock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace kx::net {

template <class S>
class SocketChannel : public Channel {
public:
    static constexpr uint32_t readableWaitMs = 1000;
    static constexpr std::chrono::milliseconds defaultSilenceTimeout{10000};

    // Before the socket is attached.
    void setSilenceTimeout(std::chrono::milliseconds timeout) { silenceTimeout_ = timeout; }
    // Whether the link was lost to silence rather than to the socket.
    bool fellSilent() const { return fellSilent_; }

    void expectData(bool expected) override
    {
        if (expected == watching_) return;
        // The driver's calls come one at a time. The clock first: a receive
        // thread that sees the watch armed reads the new time.
        if (expected) lastHeard_ = std::chrono::steady_clock::now();
        watching_ = expected;
    }

    // Stops the channel and forgets the old socket; with a socket, starts the
    // channel on it and sends the opening message; none gives ResultBadAnswer.
    Result attach(S* socket)
    {
        std::lock_guard<sync::BinaryLock> guard(socketLock_);
        stop();
        socket_ = nullptr;
        if (!socket) return ResultBadAnswer;
        clearClosedFlags();
        fellSilent_ = false;
        socket_ = socket;
        start();
        sendOpening();
        return ResultOk;
    }

    void detach()
    {
        std::lock_guard<sync::BinaryLock> guard(socketLock_);
        stop();
        socket_ = nullptr;
    }

protected:
    // readSize: what one read may take, announced after each successful wait.
    SocketChannel(Protocol& protocol, uint32_t readSize) : Channel(protocol), readSize_(readSize)
    {
        setFlags(receiveClosed | transmitClosed);
    }

    Result waitReadable(uint32_t& available) override
    {
        available = 0;
        const Result waited = socket_->waitReadable(readableWaitMs);
        if (waited == ResultOk) {
            available = readSize_;
            return ResultOk;
        }
        if (waited != ResultTimeout) return ResultFailed;
        if (!watching_ || std::chrono::steady_clock::now() - lastHeard_.load() < silenceTimeout_) return ResultTimeout;
        fellSilent_ = true;
        return ResultFailed;
    }
    // A read that brought bytes: the peer is not silent.
    void heard() { lastHeard_ = std::chrono::steady_clock::now(); }

    // Valid while the channel runs with a socket attached.
    S& socket() const { return *socket_; }
    bool attached() const { return socket_ != nullptr; }

private:
    const uint32_t readSize_;
    S* socket_ = nullptr;
    sync::BinaryLock socketLock_;
    std::chrono::milliseconds silenceTimeout_ = defaultSilenceTimeout;
    std::atomic<bool> watching_{false};
    std::atomic<std::chrono::steady_clock::time_point> lastHeard_{std::chrono::steady_clock::time_point()};
    std::atomic<bool> fellSilent_{false};
};

} // namespace kx::net
