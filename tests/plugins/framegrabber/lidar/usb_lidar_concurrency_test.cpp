// A USB lidar through the scripted USB backend, with the fake lidar answering
// each OUT transfer on the event pump.
#include "framegrabber/lidar/usb_lidar.h"

#include "lidar_test_helpers.h"
#include "thread_task_host.h"

#include "support/fake_lidar/fake_lidar.h"
#include "support/lidar/fake_usb_backend.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

using pilotdeck::test::eventually;
using pilotdeck::test::FakeLidar;
using pilotdeck::test::FakeLidarProfile;
using pilotdeck::test::FakeUsbBackend;
using pilotdeck::test::StatusRecorder;
using pilotdeck::test::ThreadTaskHost;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::USBLidar;

// Drives a USBLidar without hardware: what the lidar writes goes through the scripted backend's
// responder to a detached fake lidar, whose reply goes back as the lidar's input. SetUp loads the
// fake, plugs in one device at bus 1, address 5, and joins the two before a test makes its lidar.
// The tests then judge the lidar by its results and by the backend's running counts, where opens
// and closes, and claims and releases, must balance.
class UsbLidarTest : public testing::Test {
protected:
    void SetUp() override
    {
        fake->load(FakeLidarProfile());
        backend->addDevice({0xFCCF, 0xF200, 1, 5});
        // The lambda keeps the fixture's pointer and looks up `fake` at each transfer, so it may
        // be called only while the fixture lives.
        backend->setResponder([this](const FakeUsbBackend::Bytes& written) { return fake->feed(written); });
    }
    boost::shared_ptr<USBLidar> makeLidar(int bus = 1, int address = 5)
    {
        return boost::make_shared<USBLidar>(bus, address, host);
    }

    std::shared_ptr<FakeUsbBackend> backend = FakeUsbBackend::install();
    std::unique_ptr<FakeLidar> fake = FakeLidar::detached();
    boost::shared_ptr<ThreadTaskHost> host = boost::make_shared<ThreadTaskHost>();
};

TEST_F(UsbLidarTest, two_lidars_are_told_apart_by_bus_and_address)
{
    auto lidar = makeLidar();
    auto other = makeLidar(1, 6);
    EXPECT_EQ(lidar->getName().toStdString(), "usb:1,5");
    EXPECT_EQ(other->getName().toStdString(), "usb:1,6");
    EXPECT_EQ(lidar->getType(), ILidar::linkUsb);
    EXPECT_TRUE(lidar->isAvailable());
    // Only address 5 was plugged in, so address 6 makes a lidar with a proper name and no device
    // behind it.
    EXPECT_FALSE(other->isAvailable());
    EXPECT_FALSE(other->probe());
    // Looking for a device takes references too: the search that found one and those that found
    // none must both give them back.
    EXPECT_EQ(backend->liveReferences(), 0);
}

TEST_F(UsbLidarTest, opens_closes_and_opens_again)
{
    auto lidar = makeLidar();
    ASSERT_TRUE(lidar->probe());
    EXPECT_EQ(lidar->getModel().toStdString(), "B1R1 (97)");
    ASSERT_TRUE(lidar->connect());
    lidar->disconnect();
    ASSERT_TRUE(lidar->connect());
    EXPECT_EQ(lidar->getStatus(), ILidar::statusConnected);
    lidar->disconnect();
    const FakeUsbBackend::Counts counts = backend->counts();
    // Three is one probe and two connects: the probe closes the device again, and each connect
    // opens it afresh.
    EXPECT_EQ(counts.opens, 3);
    EXPECT_EQ(counts.detaches, 3);
    EXPECT_EQ(counts.claims, 3);
    EXPECT_EQ(counts.releases, 3);
    EXPECT_EQ(counts.closes, 3);
    EXPECT_EQ(backend->liveReferences(), 0);
    EXPECT_EQ(backend->liveTransfers(), 0);
}

TEST_F(UsbLidarTest, a_failed_open_leaves_nothing_open_or_claimed)
{
    FakeUsbBackend::DeviceSpec refused;
    refused.address = 7;
    refused.claimResult = -6;
    FakeUsbBackend::DeviceSpec noEndpoints;
    noEndpoints.address = 8;
    noEndpoints.inPacketSize = 0;
    noEndpoints.outPacketSize = 0;
    FakeUsbBackend::DeviceSpec closed;
    closed.address = 9;
    closed.opens = false;
    int refusedClaims = 0;
    for (const FakeUsbBackend::DeviceSpec& spec : {refused, noEndpoints, closed}) {
        // A refused claim is counted as a claim but has nothing to release. After the first device
        // that is 1 claim, 1 refused and 0 releases; the counts run on over the loop, so the
        // refusals are summed too.
        if (spec.claimResult != 0) ++refusedClaims;
        backend->addDevice(spec);
        auto lidar = makeLidar(1, spec.address);
        EXPECT_FALSE(lidar->probe()) << int(spec.address);
        EXPECT_EQ(lidar->getStatus(), ILidar::statusDisconnected) << int(spec.address);
        const FakeUsbBackend::Counts counts = backend->counts();
        EXPECT_EQ(counts.closes, counts.opens) << int(spec.address);
        EXPECT_EQ(counts.releases, counts.claims - refusedClaims) << int(spec.address);
        EXPECT_EQ(backend->liveReferences(), 0) << int(spec.address);
    }
}

TEST_F(UsbLidarTest, an_unplugged_lidar_is_lost_once)
{
    auto lidar = makeLidar();
    ASSERT_TRUE(lidar->probe());
    // Attached before connect, so the recorder sees the rise to connected as well as the loss.
    StatusRecorder statuses(*lidar);
    ASSERT_TRUE(lidar->connect());
    backend->pushInStatus(FakeUsbBackend::TransferStatus::noDevice);
    ASSERT_TRUE(host->waitLosses(1));
    // Disconnecting a lidar already lost must add neither a second loss notice nor a further
    // status, so both are checked after it.
    lidar->disconnect();
    EXPECT_EQ(host->losses(), 1u);
    EXPECT_EQ(statuses.statuses(), (std::vector<int>{ILidar::statusConnected, ILidar::statusLinkLost}));
    EXPECT_EQ(backend->counts().releases, backend->counts().claims) << "the lost lidar's interface is released";
}

} // namespace
