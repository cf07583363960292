/*
 * Keeps an address and port in one sockaddr_storage, read as IPv4 or IPv6 according to its family
 * field. Every address setter goes through setFamily, which clears the storage and carries the
 * port over, so the address bytes must be written after that call. Ports and the IPv4 constants
 * are converted between host and network order here.
 */
#include "lidar/net/socket_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace kx::net {

namespace {

sockaddr_in& v4(sockaddr_storage& s) { return reinterpret_cast<sockaddr_in&>(s); }
const sockaddr_in& v4(const sockaddr_storage& s) { return reinterpret_cast<const sockaddr_in&>(s); }
sockaddr_in6& v6(sockaddr_storage& s) { return reinterpret_cast<sockaddr_in6&>(s); }
const sockaddr_in6& v6(const sockaddr_storage& s) { return reinterpret_cast<const sockaddr_in6&>(s); }

} // namespace

SocketAddress::SocketAddress()
{
    std::memset(&storage_, 0, sizeof storage_);
}

SocketAddress::SocketAddress(uint16_t port, const std::string& address) : SocketAddress()
{
    // The family must be set first, because setPort fails without one. If the text does not parse,
    // setAddress changes nothing, and the port still gets stored.
    setFamily(AF_INET);
    setAddress(address, ipv4);
    setPort(port);
}

uint16_t SocketAddress::port() const
{
    switch (storage_.ss_family) {
    case AF_INET:
        return ntohs(v4(storage_).sin_port);
    case AF_INET6:
        return ntohs(v6(storage_).sin6_port);
    default:
        return 0;
    }
}

Result SocketAddress::setPort(uint16_t port)
{
    switch (storage_.ss_family) {
    case AF_INET:
        v4(storage_).sin_port = htons(port);
        return ResultOk;
    case AF_INET6:
        v6(storage_).sin6_port = htons(port);
        return ResultOk;
    default:
        return ResultFailed;
    }
}

void SocketAddress::setFamily(sa_family_t family)
{
    const uint16_t kept = port();
    std::memset(&storage_, 0, sizeof storage_);
    storage_.ss_family = family;
    setPort(kept);
}

Result SocketAddress::setAddress(const std::string& text, uint32_t type)
{
    if (type == ipv4) {
        in_addr parsed{};
        // Parsed into a local, so bad text leaves the stored family, address and port untouched.
        if (inet_pton(AF_INET, text.c_str(), &parsed) != 1) return ResultBadAnswer;
        setFamily(AF_INET);
        v4(storage_).sin_addr = parsed;
        return ResultOk;
    }
    if (type == ipv6) {
        in6_addr parsed{};
        if (inet_pton(AF_INET6, text.c_str(), &parsed) != 1) return ResultBadAnswer;
        setFamily(AF_INET6);
        v6(storage_).sin6_addr = parsed;
        return ResultOk;
    }
    return ResultBadAnswer;
}

Result SocketAddress::addressText(char* buffer, size_t size) const
{
    const void* raw = nullptr;
    if (storage_.ss_family == AF_INET) {
        raw = &v4(storage_).sin_addr;
    } else if (storage_.ss_family == AF_INET6) {
        raw = &v6(storage_).sin6_addr;
    } else {
        return ResultFailed;
    }
    return inet_ntop(storage_.ss_family, raw, buffer, static_cast<socklen_t>(size)) ? ResultOk : ResultFailed;
}

std::string SocketAddress::addressText() const
{
    // Large enough for the longest text of either family; a failure gives an empty string.
    char text[INET6_ADDRSTRLEN] = {};
    return addressText(text, sizeof text) == ResultOk ? text : "";
}

uint32_t SocketAddress::type() const
{
    return storage_.ss_family == AF_INET6 ? ipv6 : ipv4;
}

Result SocketAddress::rawAddress(uint8_t* buffer, size_t size) const
{
    if (storage_.ss_family == AF_INET6) {
        if (size < 16) return ResultBufferTooSmall;
        std::memcpy(buffer, &v6(storage_).sin6_addr, 16);
        return ResultOk;
    }
    if (size < 4) return ResultBufferTooSmall;
    std::memcpy(buffer, &v4(storage_).sin_addr, 4);
    return ResultOk;
}

void SocketAddress::setLoopback(uint32_t type)
{
    setFixed(type, in6addr_loopback, INADDR_LOOPBACK);
}

void SocketAddress::setBroadcast()
{
    setFamily(AF_INET);
    v4(storage_).sin_addr.s_addr = htonl(INADDR_BROADCAST);
}

void SocketAddress::setAny(uint32_t type)
{
    setFixed(type, in6addr_any, INADDR_ANY);
}

void SocketAddress::setFixed(uint32_t type, const in6_addr& ipv6Address, in_addr_t ipv4Address)
{
    if (type == ipv6) {
        setFamily(AF_INET6);
        v6(storage_).sin6_addr = ipv6Address;
    } else {
        setFamily(AF_INET);
        // The INADDR constants are in host order: loopback, 0x7F000001, must be stored as the
        // bytes 127, 0, 0, 1. The IPv6 constants are already byte arrays and are copied as they
        // are.
        v4(storage_).sin_addr.s_addr = htonl(ipv4Address);
    }
}

socklen_t SocketAddress::length() const
{
    return storage_.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
}

} // namespace kx::net
