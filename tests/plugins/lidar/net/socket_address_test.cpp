/*
 * Checks how a socket address parses and prints numeric text, hands out its raw bytes and keeps
 * its port while the address part is replaced. Several calls run on the same object, so later
 * checks also show what a refused call left untouched. The last test covers the split of a timeout
 * into a timeval.
 */
#include "lidar/net/socket_address.h"
#include "lidar/net/socket_base.h"

#include <gtest/gtest.h>

namespace {

using kx::net::SocketAddress;

TEST(SocketAddressTest, set_address_parses_numeric_text_and_keeps_the_port)
{
    SocketAddress address(8089, "127.0.0.1");
    EXPECT_EQ(address.setAddress("10.0.0.5", SocketAddress::ipv4), kx::ResultOk);
    EXPECT_EQ(address.port(), 8089);
    EXPECT_EQ(address.addressText(), "10.0.0.5");
    // Three refusals: a number above 255, a host name, which is not looked up, and a family that
    // is neither IPv4 nor IPv6. The address set before them stays.
    EXPECT_EQ(address.setAddress("300.1.1.1", SocketAddress::ipv4), kx::ResultBadAnswer);
    EXPECT_EQ(address.setAddress("lidar.local", SocketAddress::ipv4), kx::ResultBadAnswer);
    EXPECT_EQ(address.setAddress("10.0.0.6", 3), kx::ResultBadAnswer);
    EXPECT_EQ(address.addressText(), "10.0.0.5");

    EXPECT_EQ(address.setAddress("fe80::1", SocketAddress::ipv6), kx::ResultOk);
    EXPECT_EQ(address.type(), SocketAddress::ipv6);
    EXPECT_EQ(address.port(), 8089);
    EXPECT_EQ(address.addressText(), "fe80::1");
}

TEST(SocketAddressTest, raw_address_needs_room_for_the_family)
{
    SocketAddress address(1, "192.168.1.20");
    uint8_t bytes[16] = {};
    EXPECT_EQ(address.rawAddress(bytes, 3), kx::ResultBufferTooSmall);
    ASSERT_EQ(address.rawAddress(bytes, 4), kx::ResultOk);
    EXPECT_EQ(bytes[0], 192);
    EXPECT_EQ(bytes[3], 20);
    address.setLoopback(SocketAddress::ipv6);
    // The needed room follows the current family: 4 bytes were enough for IPv4, but IPv6 takes 16.
    EXPECT_EQ(address.rawAddress(bytes, 4), kx::ResultBufferTooSmall);
    EXPECT_EQ(address.rawAddress(bytes, 16), kx::ResultOk);
    EXPECT_EQ(bytes[15], 1);
}

TEST(SocketAddressTest, special_addresses_keep_the_port)
{
    SocketAddress address(2000, "10.1.2.3");
    address.setLoopback(SocketAddress::ipv4);
    EXPECT_EQ(address.addressText(), "127.0.0.1");
    address.setAny(SocketAddress::ipv6);
    EXPECT_EQ(address.addressText(), "::");
    address.setBroadcast();
    EXPECT_EQ(address.addressText(), "255.255.255.255");
    EXPECT_EQ(address.port(), 2000);
}

TEST(SocketAddressTest, an_empty_address_has_no_port)
{
    SocketAddress address;
    EXPECT_EQ(address.port(), 0);
    // Without a family there is no place to store a port, so setting one fails instead of being
    // dropped silently.
    EXPECT_EQ(address.setPort(5), kx::ResultFailed);
    char text[64];
    EXPECT_EQ(address.addressText(text, sizeof text), kx::ResultFailed);
}

TEST(SocketTimeoutTest, milliseconds_become_seconds_and_microseconds)
{
    // 2500 ms is 2 whole seconds, and the remaining 500 ms become 500000 microseconds.
    const timeval pair = kx::net::timeoutPair(2500);
    EXPECT_EQ(pair.tv_sec, 2);
    EXPECT_EQ(pair.tv_usec, 500000);
}

} // namespace
