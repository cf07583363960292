/*
 * Creates IPv4 TCP sockets and runs connecting, accepting and data transfer on the descriptor held
 * by the base class. The descriptor is meant to be blocking, so send and recv wait in the system
 * call, bounded by the socket time-outs. connect alone switches it to non-blocking, to apply its
 * own shorter limit, and then switches it back. Failures in connect, send and recv keep their
 * errno through failed, where lastError finds it; the other operations report only the result.
 */
#include "lidar/arch/stream_socket_impl.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include <cerrno>

namespace kx::net {

std::unique_ptr<StreamSocket> StreamSocket::create()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    // From here the object owns the descriptor and closes it when destroyed.
    auto created = std::make_unique<arch::net::StreamSocketImpl>(fd);
    arch::net::setCommonOptions(fd);
    created->setNoDelay(true);
    return created;
}

} // namespace kx::net

namespace kx::arch::net {

namespace {

constexpr uint32_t connectTimeoutMs = 2000;

} // namespace

bool StreamSocketImpl::setBlocking(bool blocking)
{
    // Reads the flags first so that only O_NONBLOCK changes and the other status flags survive.
    const int flags = fcntl(fd(), F_GETFL);
    if (flags < 0) return false;
    return fcntl(fd(), F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
}

// Starts the connection without blocking, waits up to 2000 ms for the socket to become writable,
// then asks the socket how the attempt ended. Blocking mode is restored on the failure paths too.
Result StreamSocketImpl::connect(const kx::net::SocketAddress& address)
{
    if (!setBlocking(false)) return failed(errno);
    if (::connect(fd(), address.address(), address.length()) == 0) {
        return setBlocking(true) ? ResultOk : failed(errno);
    }
    if (errno != EINPROGRESS) {
        // Saved before setBlocking, whose fcntl calls may overwrite errno.
        const int error = errno;
        setBlocking(true);
        return failed(error);
    }
    if (waitWritable(connectTimeoutMs) != ResultOk) {
        setBlocking(true);
        return failed(ETIMEDOUT, ResultTimeout);
    }
    // Writable means only that the attempt has ended: a refused connection wakes the poll as well.
    // SO_ERROR holds the outcome, 0 for connected or the error number, such as ECONNREFUSED.
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (!setBlocking(true)) return failed(errno);
    return error == 0 ? ResultOk : failed(error);
}

Result StreamSocketImpl::listen(int backlog)
{
    return ::listen(fd(), backlog) == 0 ? ResultOk : ResultFailed;
}

std::unique_ptr<kx::net::StreamSocket> StreamSocketImpl::accept(kx::net::SocketAddress* peer)
{
    kx::net::SocketAddress ignored;
    // accept4 needs somewhere to write the peer's address, so a local stands in when the caller
    // passes null.
    kx::net::SocketAddress& into = peer ? *peer : ignored;
    socklen_t length = sizeof(sockaddr_storage);
    const int accepted = accept4(fd(), into.address(), &length, SOCK_CLOEXEC);
    if (accepted < 0) return nullptr;
    return std::make_unique<StreamSocketImpl>(accepted);
}

// Continues after partial writes: with length 1000 and 600 bytes taken, the next call sends 400
// from offset 600. The send time-out applies to each system call, not to the whole loop, and on
// failure the caller does not learn how many bytes went out. A zero length returns ResultOk
// without a system call.
Result StreamSocketImpl::send(const uint8_t* bytes, uint32_t length)
{
    uint32_t sent = 0;
    while (sent < length) {
        const ssize_t n = ::send(fd(), bytes + sent, length - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(errno, isTimeout(errno) ? ResultTimeout : ResultFailed);
        }
        sent += static_cast<uint32_t>(n);
    }
    return ResultOk;
}

Result StreamSocketImpl::recv(uint8_t* buffer, uint32_t size, uint32_t& count)
{
    count = 0;
    ssize_t n;
    do {
        n = ::recv(fd(), buffer, size, 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return failed(errno, isTimeout(errno) ? ResultTimeout : ResultFailed);
    // For a non-zero size, ResultOk with a count of 0 means the peer has closed its sending side,
    // so callers must check the count as well as the result.
    count = static_cast<uint32_t>(n);
    return ResultOk;
}

Result StreamSocketImpl::peerAddress(kx::net::SocketAddress& address)
{
    socklen_t length = sizeof(sockaddr_storage);
    return getpeername(fd(), address.address(), &length) == 0 ? ResultOk : ResultFailed;
}

Result StreamSocketImpl::shutdown(int how)
{
    // A value that is neither shutdownReceive nor shutdownSend closes both directions.
    const int kind = how == shutdownReceive ? SHUT_RD : how == shutdownSend ? SHUT_WR : SHUT_RDWR;
    return ::shutdown(fd(), kind) == 0 ? ResultOk : ResultFailed;
}

Result StreamSocketImpl::setKeepAlive(bool on)
{
    const int value = on ? 1 : 0;
    return setsockopt(fd(), SOL_SOCKET, SO_KEEPALIVE, &value, sizeof value) == 0 ? ResultOk : ResultFailed;
}

Result StreamSocketImpl::setNoDelay(bool on)
{
    const int value = on ? 1 : 0;
    return setsockopt(fd(), IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) == 0 ? ResultOk : ResultFailed;
}

} // namespace kx::arch::net
