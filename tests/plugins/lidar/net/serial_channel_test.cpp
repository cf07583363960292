// The serial channel and port over a socat pseudo-terminal pair.
#include "lidar/net/serial_channel.h"

#include "lidar/applet/kx_lidar_protocol.h"
#include "lidar/arch/raw_serial.h"
#include "support/lidar/event_recorder.h"
#include "support/lidar/pass_through_protocol.h"
#include "support/socat_pty_pair.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using kx::applet::kxlidar::net::KXLidarProtocol;
using kx::arch::net::raw_serial;
using kx::net::Channel;
using kx::net::SerialChannel;
using pilotdeck::test::EventRecorder;
using pilotdeck::test::PtyEnd;
using pilotdeck::test::SocatPtyPair;
using testing::ElementsAre;

// The channels are locals of the test bodies, so they are destroyed before the protocol and the
// terminal pair held here.
class SerialChannelTest : public testing::Test {
protected:
    SocatPtyPair pair;
    KXLidarProtocol protocol;
};

TEST_F(SerialChannelTest, every_lidar_baud_rate_opens_and_the_line_reports_it)
{
    for (uint32_t rate : {256000u, 115200u, 1000000u, 57600u}) {
        SCOPED_TRACE(rate);
        raw_serial port;
        port.bind(pair.nearEnd(), rate, 0);
        ASSERT_TRUE(port.open());
        EXPECT_EQ(port.lineSpeed(), rate);
        port.close();
        // The bare port has been closed by now, so the channel opens the same terminal end afresh
        // at the same rate.
        SerialChannel channel(protocol);
        ASSERT_TRUE(channel.open(pair.nearEnd(), rate));
        EXPECT_TRUE(channel.running());
        channel.close();
    }
}

TEST_F(SerialChannelTest, a_frame_goes_each_way)
{
    PtyEnd far(pair.farEnd());
    SerialChannel channel(protocol);
    // The recorder is attached before the open, so an event raised as soon as the receive thread
    // starts is not missed.
    EventRecorder events(channel, {Channel::messageReceived, Channel::linkLost});
    ASSERT_TRUE(channel.open(pair.nearEnd(), 115200));

    const uint8_t payload[] = {0, 0, 0, 0, 0};
    EXPECT_EQ(channel.sendAndWait(std::make_shared<kx::net::Message>(0x82, payload, 5)), kx::ResultOk);
    // The last byte is the XOR of those before it: A5 ^ 82 = 27, 27 ^ 05 = 22, and the zero
    // payload changes nothing. The explicit length 9 is needed because the string holds zero
    // bytes.
    EXPECT_EQ(far.read(9), std::string("\xA5\x82\x05\x00\x00\x00\x00\x00\x22", 9));

    // An answer has another layout than a request: after the two start bytes come the length 3 in
    // little-endian order, the type 4 and then three payload bytes, with no checksum.
    far.write(std::string("\xA5\x5A\x03\x00\x00\x00\x04\x01\x02\x03", 10));
    ASSERT_TRUE(events.waitFor(1));
    const auto answer = events.events()[0];
    EXPECT_EQ(answer.id, Channel::messageReceived);
    EXPECT_EQ(answer.message->type(), 4);
    EXPECT_EQ(answer.message->length(), 3u);
    channel.close();
}

TEST_F(SerialChannelTest, a_line_nobody_reads_times_out_the_write_within_its_bound_and_close_returns)
{
    // Nothing reads the far end, so the terminals and socat fill up and the
    // port stops taking bytes.
    pilotdeck::test::PassThroughProtocol raw;
    SerialChannel channel(raw);
    EventRecorder events(channel, {Channel::transmitTimedOut});
    ASSERT_TRUE(channel.open(pair.nearEnd(), 115200));
    const std::vector<uint8_t> block(Channel::scratchSize, 0x55);
    kx::Result result = kx::ResultOk;
    // The loop ends at the first send that is not taken, so the number of blocks the terminals can
    // hold need not be known. The time limit applies to the sends that succeed as well as to the
    // one that times out.
    for (int i = 0; i < 64 && result == kx::ResultOk; ++i) {
        const auto started = std::chrono::steady_clock::now();
        result = channel.sendAndWait(std::make_shared<kx::net::Message>(0, block.data(), Channel::scratchSize));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(3 * SerialChannel::writeBoundMs));
    }
    EXPECT_EQ(result, kx::ResultTimeout);
    // One timed-out send raises exactly one event, and the sends before it raise none.
    EXPECT_THAT(events.ids(), ElementsAre(Channel::transmitTimedOut));
    const auto closing = std::chrono::steady_clock::now();
    // Bytes are still stuck in the line here, and closing must not wait for them to drain.
    channel.close();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::milliseconds(3 * SerialChannel::writeBoundMs));
}

TEST_F(SerialChannelTest, closing_while_the_receive_thread_waits_raises_no_link_lost)
{
    SerialChannel channel(protocol);
    EventRecorder events(channel, {Channel::linkLost});
    ASSERT_TRUE(channel.open(pair.nearEnd(), 115200));
    const auto started = std::chrono::steady_clock::now();
    channel.close();
    // The limit is a single receive slice, so close has to wake the waiting thread instead of
    // letting its slice run out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(SerialChannel::receiveSliceMs));
    EXPECT_FALSE(channel.running());
    EXPECT_TRUE(events.events().empty());
}

TEST_F(SerialChannelTest, a_missing_device_fails_the_open_without_a_thread)
{
    SerialChannel channel(protocol);
    EXPECT_FALSE(channel.open(pair.nearEnd() + ".missing", 115200));
    EXPECT_FALSE(channel.running());
    // With no thread to carry it out, a send reports failure at once instead of waiting for a
    // completion.
    EXPECT_EQ(channel.sendAndWait(std::make_shared<kx::net::Message>(0x25, nullptr, 0)), kx::ResultFailed);
}

TEST_F(SerialChannelTest, the_far_end_going_away_loses_the_link_once)
{
    SerialChannel channel(protocol);
    EventRecorder events(channel, {Channel::linkLost});
    ASSERT_TRUE(channel.open(pair.nearEnd(), 115200));
    pair.cut();
    ASSERT_TRUE(events.waitFor(1));
    // This wait is meant to run out: 300 ms without a second event show that the loss is not
    // reported again.
    EXPECT_FALSE(events.waitFor(2, std::chrono::milliseconds(300)));
    channel.close();
    // The events are read after close, so a second link loss raised by closing would show up too.
    EXPECT_THAT(events.ids(), ElementsAre(Channel::linkLost));
}

TEST_F(SerialChannelTest, port_reports_queued_bytes_at_once_and_refuses_lines_other_than_dtr)
{
    PtyEnd far(pair.farEnd());
    raw_serial port;
    port.bind(pair.nearEnd(), 115200, 0);
    ASSERT_TRUE(port.open());
    far.write("abc");
    uint32_t count = 0;
    // The first wait returns as soon as bytes arrive; the second finds them queued.
    ASSERT_EQ(port.waitForData(3, 5000, count), raw_serial::ready);
    const auto started = std::chrono::steady_clock::now();
    // One byte is asked for but three are queued, so the wait returns at once and count gives what
    // is queued, not what was asked for.
    EXPECT_EQ(port.waitForData(1, 5000, count), raw_serial::ready);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(port.setControlLine(2, true), kx::ResultNotSupported);
    uint8_t buffer[8];
    EXPECT_EQ(port.receive(buffer, sizeof buffer), 3u);
}

TEST_F(SerialChannelTest, cancel_ends_a_running_wait_as_a_time_out)
{
    raw_serial port;
    port.bind(pair.nearEnd(), 115200, 0);
    ASSERT_TRUE(port.open());
    std::thread canceller([&] { port.cancel(); });
    // Starts at a value other than zero, so the check below proves that the timed-out wait wrote
    // the zero itself.
    uint32_t count = 7;
    EXPECT_EQ(port.waitForData(1, 5000, count), raw_serial::timedOut);
    EXPECT_EQ(count, 0u);
    // The checks above are EXPECTs, so a failure still reaches this join; destroying a thread that
    // is still joinable would end the process.
    canceller.join();
}

} // namespace
