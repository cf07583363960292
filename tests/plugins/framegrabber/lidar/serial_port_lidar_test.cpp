// A serial lidar on a socat pty pair with the fake lidar on the far end.
#include "framegrabber/lidar/serial_port_lidar.h"

#include "lidar_test_helpers.h"
#include "thread_task_host.h"

#include "support/fake_lidar/fake_lidar.h"
#include "support/socat_pty_pair.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

using pilotdeck::test::eventually;
using pilotdeck::test::FakeLidar;
using pilotdeck::test::FakeLidarProfile;
using pilotdeck::test::portNameOf;
using pilotdeck::test::SocatPtyPair;
using pilotdeck::test::ThreadTaskHost;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::SerialPortLidar;

TEST(SerialPortLidar, device_paths_stay_under_dev)
{
    // A name without the prefix gets /dev/ put before it, and one that has it is kept as it is.
    // The last rows climb with "..": /dev/pts/../../etc would be /etc, so the check must look at
    // the whole path and not only at how it begins.
    const std::pair<const char*, const char*> cases[] = {
        {"ttyUSB0", "/dev/ttyUSB0"}, {"pts/3", "/dev/pts/3"}, {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"../etc/passwd", ""},       {"pts/../../etc", ""},     {"/dev/../etc/passwd", ""},
        {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(SerialPortLidar::devicePath(c.first), c.second) << c.first;
}

TEST(SerialPortLidar, probes_at_the_lidars_baud_scans_and_goes_unavailable_with_the_pty)
{
    SocatPtyPair pair;
    // The fake is also given the near end and a baud here, which lets it keep silent towards a
    // port opened at another speed.
    auto fake = FakeLidar::onPty(pair.farEnd(), pair.nearEnd(), 115200);
    fake->load(FakeLidarProfile());
    fake->setScan(0x81, pilotdeck::test::revolutionSamples(360));
    auto host = boost::make_shared<ThreadTaskHost>();
    const QString port = portNameOf(pair.nearEnd());

    // Silence is the expected result, so no patience is spent on it; the long wait is back before
    // the probe that has to succeed.
    host->setLeastAnswerWait(std::chrono::milliseconds(0));
    EXPECT_FALSE(boost::make_shared<SerialPortLidar>(port, 256000, host)->probe()) << "the fake is silent at 256000";
    host->setLeastAnswerWait(pilotdeck::test::patientAnswerWait);
    auto lidar = boost::make_shared<SerialPortLidar>(port, 115200, host);
    EXPECT_EQ(lidar->getName(), port);
    EXPECT_EQ(lidar->getType(), ILidar::linkSerial);
    ASSERT_TRUE(lidar->probe());
    EXPECT_EQ(lidar->getModel().toStdString(), "B1R1 (97)");
    EXPECT_TRUE(lidar->isAvailable());

    lidar->setScanMode(0);
    ASSERT_TRUE(lidar->connect());
    lidar->startScan();
    EXPECT_EQ(lidar->getStatus(), ILidar::statusScanning);
    // Of the 360 samples every fourth has no return, so 90 drop out and 270 points remain.
    ASSERT_TRUE(eventually([&] { return lidar->getScanPoints().size() == 270; }));
    lidar->disconnect();
    EXPECT_EQ(lidar->getStatus(), ILidar::statusDisconnected);

    fake.reset();
    pair.cut();
    EXPECT_FALSE(lidar->isAvailable());
    EXPECT_FALSE(boost::make_shared<SerialPortLidar>("../" + port, 115200, host)->isAvailable());
}

TEST(SerialPortLidar, a_vanished_port_is_a_lost_link)
{
    SocatPtyPair pair;
    auto fake = FakeLidar::onPty(pair.farEnd());
    fake->load(FakeLidarProfile());
    auto host = boost::make_shared<ThreadTaskHost>();
    auto lidar = boost::make_shared<SerialPortLidar>(portNameOf(pair.nearEnd()), 115200, host);
    ASSERT_TRUE(lidar->probe());
    ASSERT_TRUE(lidar->connect());
    // No scan is running, so the loss has to be noticed on an idle connection.
    fake.reset();
    pair.cut();
    ASSERT_TRUE(host->waitLosses(1));
    EXPECT_EQ(lidar->getStatus(), ILidar::statusLinkLost);
    // Disconnecting after the loss must neither give a second notice nor replace the link lost
    // status with disconnected.
    lidar->disconnect();
    EXPECT_EQ(host->losses(), 1u);
    EXPECT_EQ(lidar->getStatus(), ILidar::statusLinkLost);
}

} // namespace
