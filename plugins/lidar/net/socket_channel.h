// The part both socket channels share: a socket attached after its lidar
// connected it (not owned), under the socket lock that serialises attach,
// detach and destruction. Constructed with both sides closed, so start runs
// no thread until a socket is attached. Each leaf channel's destructor
// detaches, so no thread outlives the transport operations.
#pragma once

#include "lidar/net/channel.h"
#include "lidar/sync/binary_lock.h"

#include <mutex>

namespace kx::net {

template <class S>
class SocketChannel : public Channel {
public:
    static constexpr uint32_t readableWaitMs = 1000;

    // Stops the channel and forgets the old socket; with a socket, starts the
    // channel on it and sends the opening message; none gives ResultBadAnswer.
    Result attach(S* socket)
    {
        std::lock_guard<sync::BinaryLock> guard(socketLock_);
        stop();
        socket_ = nullptr;
        if (!socket) return ResultBadAnswer;
        clearClosedFlags();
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
        if (waited == ResultOk) available = readSize_;
        return waited == ResultOk || waited == ResultTimeout ? waited : ResultFailed;
    }

    // Valid while the channel runs with a socket attached.
    S& socket() const { return *socket_; }
    bool attached() const { return socket_ != nullptr; }

private:
    const uint32_t readSize_;
    S* socket_ = nullptr;
    sync::BinaryLock socketLock_;
};

} // namespace kx::net
