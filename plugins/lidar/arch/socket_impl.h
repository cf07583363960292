// The operations every socket kind shares, over one POSIX descriptor, as a
// base for the stream and datagram implementations. The descriptor closes
// with the object.
#pragma once

#include "lidar/net/socket_base.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

namespace kx::arch::net {

// One poll on fd: ResultOk ready, ResultTimeout nothing, ResultFailed an error.
Result waitFor(int fd, short events, uint32_t milliseconds);
// Receive and send time-outs of 10 s and address reuse, as every socket starts.
bool setCommonOptions(int fd);
// Whether a failed call's errno means its time-out ran out.
bool isTimeout(int error);

template <class Base>
class SocketImpl : public Base {
public:
    explicit SocketImpl(int fd) : fd_(fd) {}
    ~SocketImpl() override { ::close(fd_); }
    SocketImpl(const SocketImpl&) = delete;
    SocketImpl& operator=(const SocketImpl&) = delete;

    Result bind(const kx::net::SocketAddress& address) override
    {
        return ::bind(fd_, address.address(), address.length()) == 0 ? ResultOk : ResultFailed;
    }
    Result localAddress(kx::net::SocketAddress& address) override
    {
        socklen_t length = sizeof(sockaddr_storage);
        return getsockname(fd_, address.address(), &length) == 0 ? ResultOk : ResultFailed;
    }
    Result setTimeout(uint32_t milliseconds, uint32_t which) override
    {
        const timeval pair = kx::net::timeoutPair(milliseconds);
        bool ok = true;
        if (which & kx::net::SocketBase::receiveTimeout)
            ok = setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &pair, sizeof pair) == 0;
        if (ok && (which & kx::net::SocketBase::sendTimeout))
            ok = setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &pair, sizeof pair) == 0;
        return ok ? ResultOk : ResultFailed;
    }
    Result waitWritable(uint32_t milliseconds) override { return waitFor(fd_, POLLOUT, milliseconds); }
    Result waitReadable(uint32_t milliseconds) override { return waitFor(fd_, POLLIN, milliseconds); }
    int lastError() const override { return lastError_.load(); }

protected:
    int fd() const { return fd_; }
    // Keeps the error number and gives the result to return.
    Result failed(int error, Result result = ResultFailed)
    {
        lastError_ = error;
        return result;
    }

private:
    const int fd_;
    // Set by the receive thread, read after the link is lost.
    std::atomic<int> lastError_{0};
};

} // namespace kx::arch::net
