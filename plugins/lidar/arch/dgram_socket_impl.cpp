/*
 * Creates IPv4 UDP sockets and sends and receives single datagrams on them. Calls interrupted by a
 * signal are repeated, and other errors are mapped to a Result through failed().
 */
#include "lidar/arch/dgram_socket_impl.h"

#include <cerrno>

namespace kx::net {

std::unique_ptr<DGramSocket> DGramSocket::create()
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    auto created = std::make_unique<arch::net::DGramSocketImpl>(fd);
    arch::net::setCommonOptions(fd);
    return created;
}

} // namespace kx::net

namespace kx::arch::net {

Result DGramSocketImpl::setPeer(const kx::net::SocketAddress* peer)
{
    // Null puts back a default-constructed address, dropping the earlier peer.
    peer_ = peer ? *peer : kx::net::SocketAddress();
    return ResultOk;
}

Result DGramSocketImpl::sendTo(const kx::net::SocketAddress* address, const uint8_t* bytes, uint32_t length)
{
    const kx::net::SocketAddress& to = address ? *address : peer_;
    ssize_t n;
    do {
        n = ::sendto(fd(), bytes, length, MSG_NOSIGNAL, to.address(), to.length());
    } while (n < 0 && errno == EINTR);
    // A datagram goes out whole or not at all, so the byte count needs no check.
    if (n >= 0) return ResultOk;
    return failed(errno, isTimeout(errno) ? ResultTimeout : errno == EMSGSIZE ? ResultBadAnswer : ResultFailed);
}

Result DGramSocketImpl::recvFrom(uint8_t* buffer, uint32_t size, uint32_t& count, kx::net::SocketAddress* sender)
{
    count = 0;
    kx::net::SocketAddress ignored;
    // The caller may pass null for sender; the address then lands in a local that is thrown away.
    kx::net::SocketAddress& from = sender ? *sender : ignored;
    socklen_t length = sizeof(sockaddr_storage);
    ssize_t n;
    do {
        n = ::recvfrom(fd(), buffer, size, 0, from.address(), &length);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return failed(errno, isTimeout(errno) ? ResultTimeout : ResultFailed);
    // Zero is a valid, empty datagram. One longer than size is cut to size and its remainder is
    // lost.
    count = static_cast<uint32_t>(n);
    return ResultOk;
}

} // namespace kx::arch::net
