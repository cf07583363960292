// The frame grabber's lidar driver stack on a link to a lidar on 127.0.0.1:
// a TCP socket connected to its port, or a UDP socket pointed at it, with its
// channel, protocol and driver; and what the simulated lidar tests read
// through it: the next revolution, checked against the simulated room. Test
// thread (the driver's own threads decode).
#pragma once

#include "support/fake_lidar/simulated_lidar.h"

#include "lidar/applet/kx_lidar.h"
#include "lidar/applet/kx_lidar_protocol.h"
#include "lidar/net/dgram_socket.h"
#include "lidar/net/socket_address.h"
#include "lidar/net/stream_socket.h"
#include "lidar/net/tcp_channel.h"
#include "lidar/net/udp_channel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace pilotdeck::test {

struct DriverLink {
    static std::unique_ptr<DriverLink> overTcp(uint16_t port)
    {
        auto link = std::make_unique<DriverLink>();
        auto socket = kx::net::StreamSocket::create();
        if (!socket || socket->connect(kx::net::SocketAddress(port, "127.0.0.1")) != kx::ResultOk) return nullptr;
        auto channel = std::make_unique<kx::net::TCPChannel>(link->protocol);
        if (channel->attach(socket.get()) != kx::ResultOk) return nullptr;
        link->drive(std::move(socket), std::move(channel));
        return link;
    }

    static std::unique_ptr<DriverLink> overUdp(uint16_t port)
    {
        auto link = std::make_unique<DriverLink>();
        auto socket = kx::net::DGramSocket::create();
        const kx::net::SocketAddress address(port, "127.0.0.1");
        if (!socket || socket->setPeer(&address) != kx::ResultOk) return nullptr;
        auto channel = std::make_unique<kx::net::UDPChannel>(link->protocol);
        if (channel->attach(socket.get()) != kx::ResultOk) return nullptr;
        link->drive(std::move(socket), std::move(channel));
        return link;
    }

    // Destroyed in reverse: the driver, the channel, then the socket.
    kx::applet::kxlidar::net::KXLidarProtocol protocol;
    std::unique_ptr<kx::net::SocketBase> socket;
    std::unique_ptr<kx::net::Channel> channel;
    std::unique_ptr<kx::applet::kxlidar::drv::KXLidar> driver;

private:
    void drive(std::unique_ptr<kx::net::SocketBase> linkSocket, std::unique_ptr<kx::net::Channel> linkChannel)
    {
        socket = std::move(linkSocket);
        channel = std::move(linkChannel);
        driver = std::make_unique<kx::applet::kxlidar::drv::KXLidar>(*channel, protocol);
    }
};

// The next revolution the driver completes; empty when none comes within the deadline.
inline std::vector<ScanSample> nextRevolution(kx::applet::kxlidar::drv::KXLidar& driver)
{
    std::vector<ScanSample> samples(8192);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        uint32_t count = static_cast<uint32_t>(samples.size());
        if (driver.grabScanData(samples.data(), count) == kx::ResultOk) {
            samples.resize(count);
            return samples;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return {};
}

// Degrees clockwise from the lidar's heading; 16384 is 90 degrees.
inline double degreesOf(const ScanSample& sample)
{
    return sample.angle * 90.0 / 16384;
}

// Every sample has the room's range at its angle, give or take a millimetre
// per metre and the angle steps of the scan formats.
inline void expectTheRoom(const std::vector<ScanSample>& samples)
{
    ASSERT_FALSE(samples.empty());
    for (const ScanSample& sample : samples) {
        const double measured = sample.distance / 4.0;
        ASSERT_LT(SimulatedLidar::missFromTheRoom(degreesOf(sample), measured), 2 + measured / 1000)
            << "at " << degreesOf(sample) << " degrees, " << measured << " mm";
    }
}

// The range of the sample nearest the angle, millimetres.
inline double rangeNear(const std::vector<ScanSample>& samples, double degrees)
{
    const auto off = [degrees](const ScanSample& sample) {
        return std::fabs(std::remainder(degreesOf(sample) - degrees, 360.0));
    };
    const auto nearest = std::min_element(samples.begin(), samples.end(),
                                          [&](const ScanSample& a, const ScanSample& b) { return off(a) < off(b); });
    return nearest == samples.end() ? 0 : nearest->distance / 4.0;
}

} // namespace pilotdeck::test
