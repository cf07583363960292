// The USB channel over the scripted backend: transfers complete on the real
// event pump thread, as libusb's do.
#include "lidar/device/usb/event_pump.h"
#include "lidar/device/usb/usb_device_list.h"
#include "lidar/net/usb_channel.h"

#include "support/lidar/event_recorder.h"
#include "support/lidar/fake_usb_backend.h"
#include "support/lidar/pass_through_protocol.h"

#include <gtest/gtest.h>

namespace {

using kx::device::usb::EventPump;
using kx::device::usb::TransferStatus;
using kx::device::usb::UsbDeviceList;
using kx::net::Channel;
using kx::net::Message;
using kx::net::USBChannel;
using pilotdeck::test::EventRecorder;
using pilotdeck::test::FakeUsbBackend;
using pilotdeck::test::PassThroughProtocol;
using Bytes = std::vector<uint8_t>;

// The vector ends with this call, so the helper relies on the message keeping its own copy of the
// bytes.
kx::net::MessagePtr message(Bytes bytes)
{
    return std::make_shared<Message>(0, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

class UsbChannelTest : public testing::Test {
protected:
    // The device has to be added before the refresh, since the refresh is what brings it into the
    // list. A test that needs unusual endpoints passes its own spec.
    void open(FakeUsbBackend::DeviceSpec spec = {})
    {
        backend->addDevice(spec);
        list.refresh();
        instance = list.entries().front()->open();
        ASSERT_NE(instance, nullptr);
    }

    // The backend is declared ahead of the list, so it is installed before the list exists and is
    // let go after it.
    std::shared_ptr<FakeUsbBackend> backend = FakeUsbBackend::install();
    UsbDeviceList list;
    kx::device::usb::DeviceInstance* instance = nullptr;
    PassThroughProtocol protocol;
};

TEST_F(UsbChannelTest, attaching_starts_reception_and_sends_on_the_out_endpoint)
{
    open();
    USBChannel channel(protocol);
    EventRecorder received(channel, {Channel::messageReceived});
    ASSERT_EQ(channel.attach(instance), kx::ResultOk);
    EXPECT_EQ(channel.stateFlags() & (Channel::receiveClosed | Channel::transmitClosed), 0u);
    EXPECT_EQ(channel.sendAndWait(message({1, 2, 3})), kx::ResultOk);
    ASSERT_EQ(backend->outWrites().size(), 1u);
    EXPECT_EQ(backend->outWrites()[0], (Bytes{1, 2, 3}));
    backend->pushIn({7, 8});
    ASSERT_TRUE(received.waitFor(1));
    EXPECT_EQ(Bytes(received.events()[0].message->data(), received.events()[0].message->data() + 2), (Bytes{7, 8}));
    // The pump is counted once while the device is open. Detaching the channel and clearing the
    // list, in that order, brings the count back to zero and leaves no transfer behind.
    EXPECT_EQ(EventPump::instance().count(), 1);
    channel.detach();
    list.clear();
    EXPECT_EQ(EventPump::instance().count(), 0);
    EXPECT_EQ(backend->liveTransfers(), 0);
}

TEST_F(UsbChannelTest, attaching_nothing_or_a_device_without_endpoints_is_refused)
{
    FakeUsbBackend::DeviceSpec spec;
    // Neither size is positive, so neither direction can be used and attach refuses the device.
    // With one usable direction it would succeed, as the next test shows.
    spec.inPacketSize = 0;
    spec.outPacketSize = -9;
    open(spec);
    USBChannel channel(protocol);
    EXPECT_EQ(channel.attach(nullptr), kx::ResultBadAnswer);
    EXPECT_EQ(channel.attach(instance), kx::ResultNotSupported);
    EXPECT_FALSE(channel.running());
    EXPECT_EQ(channel.sendAndWait(message({1})), kx::ResultFailed);
}

TEST_F(UsbChannelTest, an_in_endpoint_without_packet_size_still_sends)
{
    FakeUsbBackend::DeviceSpec spec;
    spec.inPacketSize = 0;
    open(spec);
    USBChannel channel(protocol);
    ASSERT_EQ(channel.attach(instance), kx::ResultOk);
    // The channel runs half open: the receive side is marked closed while the transmit side works
    // as usual.
    EXPECT_TRUE(channel.stateFlags() & Channel::receiveClosed);
    EXPECT_FALSE(channel.stateFlags() & Channel::transmitClosed);
    EXPECT_EQ(channel.sendAndWait(message({5})), kx::ResultOk);
    // Only the send's transfer was ever allocated: no receive transfer.
    EXPECT_EQ(backend->liveTransfers(), 0);
}

TEST_F(UsbChannelTest, stop_ends_reception_with_no_link_loss)
{
    open();
    USBChannel channel(protocol);
    EventRecorder lost(channel, {Channel::linkLost});
    ASSERT_EQ(channel.attach(instance), kx::ResultOk);
    // The receive transfer is pending when stop cancels it.
    ASSERT_TRUE(backend->waitPending(1));
    channel.stop();
    EXPECT_GE(backend->counts().cancels, 1);
    EXPECT_EQ(channel.stateFlags() & 3u, 3u);
    // Stopping ends the pending transfer with a cancellation, which must not be taken for a lost
    // device.
    EXPECT_TRUE(lost.events().empty());
    EXPECT_EQ(backend->liveTransfers(), 0);
}

TEST_F(UsbChannelTest, a_short_out_transfer_fails_the_send)
{
    open();
    USBChannel channel(protocol);
    ASSERT_EQ(channel.attach(instance), kx::ResultOk);
    // The shortening applies to one transfer, so the first send fails and the same message goes
    // through on the second try. A partial write therefore does not stop the channel.
    backend->shortenNextOut(1);
    EXPECT_EQ(channel.sendAndWait(message({1, 2, 3, 4})), kx::ResultFailed);
    EXPECT_EQ(channel.sendAndWait(message({1, 2, 3, 4})), kx::ResultOk);
}

TEST_F(UsbChannelTest, send_returns_at_once_and_frees_its_transfer_when_done)
{
    open();
    USBChannel channel(protocol);
    ASSERT_EQ(channel.attach(instance), kx::ResultOk);
    EXPECT_EQ(channel.send(message({9})), kx::ResultOk);
    // send does not wait for completion, so the test waits until the backend has the write before
    // it detaches and counts the transfers.
    ASSERT_TRUE(backend->waitOutWrites(1));
    channel.detach();
    list.clear();
    EXPECT_EQ(backend->liveTransfers(), 0);
}

TEST_F(UsbChannelTest, a_stall_is_cleared_and_reception_goes_on)
{
    open();
    USBChannel channel(protocol);
    EventRecorder events(channel, {Channel::messageReceived, Channel::linkLost});
    ASSERT_EQ(channel.attach(instance), kx::ResultOk);
    // The stall is queued ahead of the data, so the message can arrive only if the channel clears
    // the halt and submits its receive transfer again. Link losses are recorded too, to show that
    // the stall raised none.
    backend->pushInStatus(TransferStatus::stall);
    backend->pushIn({4, 2});
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.ids(), std::vector<uint32_t>{Channel::messageReceived});
    EXPECT_EQ(backend->counts().clearHalts, 1);
}

TEST_F(UsbChannelTest, an_unplugged_device_raises_link_loss_once)
{
    open();
    USBChannel channel(protocol);
    EventRecorder lost(channel, {Channel::linkLost});
    ASSERT_EQ(channel.attach(instance), kx::ResultOk);
    backend->pushInStatus(TransferStatus::noDevice);
    ASSERT_TRUE(lost.waitFor(1));
    channel.stop();
    // Counted after stop, so a second report raised while stopping would be noticed.
    EXPECT_EQ(lost.events().size(), 1u);
    EXPECT_TRUE(channel.stateFlags() & Channel::linkLostFlag);
}

} // namespace
