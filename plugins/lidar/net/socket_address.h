// An IPv4 or IPv6 socket address (address and port) of the socket layer, in
// one zero-filled sockaddr_storage. Text forms are numeric only: no name is
// ever resolved. Types: 1 IPv4, 2 IPv6. Any thread, one at a time.
#pragma once

#include "lidar/result.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace kx::net {

class SocketAddress {
public:
    enum Type : uint32_t { ipv4 = 1, ipv6 = 2 };

    SocketAddress();
    // IPv4 from dotted text (left 0.0.0.0 when it does not parse) and a port.
    SocketAddress(uint16_t port, const std::string& address);

    // Host order; 0 for a family other than IPv4 or IPv6.
    uint16_t port() const;
    Result setPort(uint16_t port);
    // Keeps the port; ResultBadAnswer for text that does not parse or another type.
    Result setAddress(const std::string& text, uint32_t type);
    // The address without the port.
    Result addressText(char* buffer, size_t size) const;
    std::string addressText() const;
    // 2 for IPv6, otherwise 1.
    uint32_t type() const;
    // The 4 or 16 address bytes; ResultBufferTooSmall when size is short.
    Result rawAddress(uint8_t* buffer, size_t size) const;
    void setLoopback(uint32_t type);
    void setBroadcast();
    void setAny(uint32_t type);

    const sockaddr* address() const { return reinterpret_cast<const sockaddr*>(&storage_); }
    sockaddr* address() { return reinterpret_cast<sockaddr*>(&storage_); }
    socklen_t length() const;
    sa_family_t family() const { return storage_.ss_family; }

private:
    // Switches the family, keeping the port.
    void setFamily(sa_family_t family);
    // An IPv6 (type 2) or IPv4 address given in host order, keeping the port.
    void setFixed(uint32_t type, const in6_addr& ipv6Address, in_addr_t ipv4Address);

    sockaddr_storage storage_;
};

} // namespace kx::net
