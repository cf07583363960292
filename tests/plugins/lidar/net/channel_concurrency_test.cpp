// The channel's three threads over the in-memory transport.
#include "lidar/net/channel.h"

#include "support/gate.h"
#include "support/future_within.h"
#include "support/lidar/event_recorder.h"
#include "support/lidar/memory_channel.h"
#include "support/lidar/pass_through_protocol.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

using kx::net::Channel;
using kx::net::Message;
using kx::net::MessagePtr;
using pilotdeck::test::EventRecorder;
using pilotdeck::test::Gate;
using pilotdeck::test::getWithin;
using pilotdeck::test::MemoryChannel;
using pilotdeck::test::PassThroughProtocol;
using testing::ElementsAre;
using Bytes = std::vector<uint8_t>;

MessagePtr messageOf(uint32_t length, uint8_t fill = 0x11)
{
    const Bytes payload(length, fill);
    return std::make_shared<Message>(0, payload.data(), length);
}

// The channel is captured by reference and must outlive the call. A future from std::async waits
// in its destructor for the task, so a sender that never returns would hang the test.
std::future<kx::Result> sendInBackground(Channel& channel, MessagePtr message)
{
    return std::async(std::launch::async, [&channel, message] { return channel.sendAndWait(message); });
}

class ChannelTest : public testing::Test {
protected:
    // The channel is built on the protocol and the recorder on the channel. Destruction runs in
    // reverse, so the recorder goes while the channel it listens to still exists.
    PassThroughProtocol protocol;
    MemoryChannel channel{protocol};
    EventRecorder events{channel, {Channel::messageReceived, Channel::transmitFailed, Channel::transmitTimedOut,
                                   Channel::linkLost}};
};

TEST_F(ChannelTest, send_before_start_fails_without_queueing)
{
    EXPECT_EQ(channel.sendAndWait(messageOf(3)), kx::ResultFailed);
    EXPECT_EQ(channel.send(messageOf(3)), kx::ResultFailed);
    // Opening after the refused sends would write out anything that had been queued all the same.
    // An empty write list shows that nothing was kept.
    channel.open();
    channel.stop();
    EXPECT_TRUE(channel.writes().empty());
}

TEST_F(ChannelTest, a_frame_over_the_scratch_buffer_fails_with_event_2_and_one_of_its_size_is_written)
{
    channel.open();
    // The limit is inclusive: one byte more than the scratch buffer fails without reaching the
    // transport, exactly its size goes out. The channel stays usable after the failure.
    EXPECT_EQ(channel.sendAndWait(messageOf(Channel::scratchSize + 1)), kx::ResultFailed);
    EXPECT_EQ(channel.sendAndWait(messageOf(Channel::scratchSize)), kx::ResultOk);
    ASSERT_EQ(channel.writes().size(), 1u);
    EXPECT_EQ(channel.writes()[0].size(), Channel::scratchSize);
    EXPECT_THAT(events.ids(), ElementsAre(Channel::transmitFailed));
}

TEST_F(ChannelTest, stuck_write_times_out_with_event_3_and_stop_fails_the_queued_sender)
{
    channel.open();
    channel.setStuckWrites(std::chrono::milliseconds(300));
    auto stuck = sendInBackground(channel, messageOf(4));
    auto queued = sendInBackground(channel, messageOf(5));
    // The first event is the timeout of whichever message was being written. Stopping right then
    // leaves the other sender either still queued or in its own stuck write.
    ASSERT_TRUE(events.waitFor(1));
    channel.stop();
    const kx::Result first = getWithin(std::move(stuck), "stuck sender");
    const kx::Result second = getWithin(std::move(queued), "queued sender");
    // Whichever the transmit thread took first timed out; the other either
    // timed out as well or was failed by stop: none stays blocked.
    EXPECT_TRUE(first == kx::ResultTimeout || second == kx::ResultTimeout);
    for (kx::Result result : {first, second}) {
        EXPECT_TRUE(result == kx::ResultTimeout || result == kx::ResultFailed);
    }
    EXPECT_EQ(events.ids()[0], Channel::transmitTimedOut);
}

TEST_F(ChannelTest, stop_wakes_every_waiting_sender_with_failure)
{
    channel.open();
    channel.setStuckWrites(std::chrono::milliseconds(200));
    std::vector<std::future<kx::Result>> senders;
    // Writes go out one at a time, so at the first timeout other senders are still waiting. How
    // many have timed out by the time of the stop depends on scheduling, hence only a lower bound
    // of one failure.
    for (int i = 0; i < 4; ++i) senders.push_back(sendInBackground(channel, messageOf(2)));
    ASSERT_TRUE(events.waitFor(1));
    channel.stop();
    int failed = 0;
    for (auto& sender : senders) {
        if (getWithin(std::move(sender), "sender") == kx::ResultFailed) ++failed;
    }
    EXPECT_GE(failed, 1);
    EXPECT_EQ(channel.send(messageOf(1)), kx::ResultFailed);
}

TEST_F(ChannelTest, received_buffers_become_messages_in_arrival_order)
{
    channel.open();
    channel.pushRead({1, 2});
    channel.pushRead({3});
    ASSERT_TRUE(events.waitFor(2));
    const auto received = events.events();
    // The two reads differ in length and content, so swapped or merged buffers would show up in
    // these two checks.
    EXPECT_EQ(received[0].message->length(), 2u);
    EXPECT_EQ(received[1].message->data()[0], 3);
}

TEST_F(ChannelTest, zero_read_loses_the_link_once_and_sending_still_works)
{
    channel.open();
    // A read of zero bytes counts as the end of the link. It stops receiving only: the send below
    // still succeeds, while the bytes pushed after it never become a message.
    channel.pushZeroRead();
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(channel.sendAndWait(messageOf(2)), kx::ResultOk);
    channel.pushRead({9});
    // This wait is meant to run out. It gives a wrongly delivered message, or a second link loss,
    // 200 ms to appear.
    EXPECT_FALSE(events.waitFor(2, std::chrono::milliseconds(200)));
    EXPECT_THAT(events.ids(), ElementsAre(Channel::linkLost));
    EXPECT_EQ(events.events()[0].message, nullptr);
    EXPECT_TRUE(channel.stateFlags() & Channel::linkLostFlag);
    channel.stop();
    EXPECT_TRUE(channel.stateFlags() & Channel::receiveClosed);
}

TEST_F(ChannelTest, failed_wait_loses_the_link_once)
{
    channel.open();
    channel.pushFailedWait();
    ASSERT_TRUE(events.waitFor(1));
    channel.stop();
    EXPECT_THAT(events.ids(), ElementsAre(Channel::linkLost));
}

TEST_F(ChannelTest, stop_during_an_idle_wait_raises_no_event_and_stopping_again_does_nothing)
{
    // Stopping a channel that was never opened has no threads to end and must simply return.
    MemoryChannel neverStarted(protocol);
    neverStarted.stop();
    channel.open();
    channel.stop();
    channel.stop();
    EXPECT_TRUE(events.events().empty());
    EXPECT_FALSE(channel.running());
}

TEST_F(ChannelTest, full_receive_queue_drops_the_oldest_buffer_and_counts_it)
{
    Gate entered;
    Gate release;
    std::atomic<size_t> decodedBytes{0};
    // Its handler runs on the decode thread and holds it there until release opens. That keeps the
    // receive queue from draining while the test fills it.
    struct Blocker {
        Gate& entered;
        Gate& release;
        std::atomic<size_t>& bytes;
        int onMessage(uint32_t, kx::net::MessageEvents&, MessagePtr& message)
        {
            entered.open();
            release.wait();
            bytes += message->length();
            return 0;
        }
    } blocker{entered, release, decodedBytes};
    auto* handler = new kx::ev::EventHandler<Blocker, MessagePtr&>(Channel::messageReceived, &blocker,
                                                                     &Blocker::onMessage);
    channel.subscribe(handler);
    channel.open();

    const size_t mebibyte = 1024 * 1024;
    channel.pushRead(Bytes(mebibyte, 1));
    // Waiting here makes sure the first buffer has left the queue. Otherwise it would count
    // towards the bound and the number of dropped buffers would depend on timing.
    ASSERT_TRUE(entered.wait());
    // The decode thread holds the first buffer; five more exceed the 4 MiB bound by one.
    for (int i = 0; i < 5; ++i) channel.pushRead(Bytes(mebibyte, 2));
    ASSERT_TRUE(channel.waitReadsTaken());
    // The last read is queued just after it was taken.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The drop happens on another thread shortly after the read, so the counter is polled. The
    // deadline turns a missing drop into a failed check instead of an endless loop.
    while (channel.droppedReceiveBuffers() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(channel.droppedReceiveBuffers(), 1u);
    // The gate has to open before the channel is stopped, because the decode thread is still
    // waiting in the handler.
    release.open();
    // Six buffers went in and one was dropped, which leaves the one held and four queued, 5 MiB in
    // all.
    ASSERT_TRUE(events.waitFor(5));
    channel.stop();
    // The handler points to the local blocker, so it is removed before that goes out of scope, and
    // after stop, when no thread can be inside it.
    channel.unsubscribe(handler);
    EXPECT_EQ(decodedBytes, 5 * mebibyte);
}

} // namespace
