// A UDP lidar against the fake lidar on 127.0.0.1.
#include "framegrabber/lidar/udp_lidar.h"

#include "thread_task_host.h"

#include "support/fake_lidar/fake_lidar.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using pilotdeck::test::FakeLidar;
using pilotdeck::test::FakeLidarProfile;
using pilotdeck::test::ThreadTaskHost;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::UDPLidar;

// Sets a UDP lidar over loopback against the fake lidar, once answering and once silent. Both
// tests turn on probe(): it must read a serial number without leaving the lidar connected, or give
// up quickly after a single request.
TEST(UDPLidar, probes_the_fake_and_is_always_available)
{
    auto fake = FakeLidar::onUdp();
    fake->load(FakeLidarProfile());
    auto lidar = boost::make_shared<UDPLidar>(fake->port(), "127.0.0.1", boost::make_shared<ThreadTaskHost>());
    EXPECT_EQ(lidar->getName().toStdString(), "127.0.0.1:" + std::to_string(fake->port()));
    EXPECT_EQ(lidar->getType(), ILidar::linkUdp);
    ASSERT_TRUE(lidar->probe());
    EXPECT_EQ(lidar->getSerialNumber().size(), 32);
    EXPECT_EQ(lidar->getStatus(), ILidar::statusDisconnected);
    // The fake is destroyed first, so the availability asked for next cannot come from a peer that
    // still answers.
    fake.reset();
    EXPECT_TRUE(lidar->isAvailable());
}

TEST(UDPLidar, a_silent_peer_fails_the_probe_within_its_time_out)
{
    auto fake = FakeLidar::onUdp();
    fake->load(FakeLidarProfile());
    fake->setSilent(true);
    auto host = boost::make_shared<ThreadTaskHost>();
    // Zero takes away the host's patient floor, leaving the lidar's own time-out to end the probe;
    // it is set before the probe opens anything.
    host->setLeastAnswerWait(std::chrono::milliseconds(0));
    auto lidar = boost::make_shared<UDPLidar>(fake->port(), "127.0.0.1", host);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(lidar->probe());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // The probe may give up before the fake has read its request.
    ASSERT_TRUE(fake->waitForRequest(0x50));
    // One request code means the failed probe did not ask again.
    EXPECT_EQ(fake->requestCodes(), std::vector<uint8_t>{0x50});
}

} // namespace
