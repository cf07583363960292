/*
 * Exercises one Topic through its subscriptions: numbering, delivery, buffering and detachment.
 * Published messages get increasing sequence numbers and stay in a shared buffer until the
 * subscriptions' read or acknowledged positions let them go. The quality of service chosen at
 * subscription decides how a read advances and whether acknowledgement is possible. Reads use a
 * zero timeout, so a test sees what is already buffered and does not depend on timing.
 */
#include "system/message/topic.h"

#include <gtest/gtest.h>

namespace vemo::message {
namespace {

using vemo::system::util::diagnosis::Qos;
using vemo::system::util::diagnosis::ResumableReadRequest;
using vemo::system::util::diagnosis::SeqNumRange;
using vemo::system::util::diagnosis::SubscriptionOptions;
using namespace std::chrono_literals;

class TopicTest : public ::testing::Test {
protected:
    void publish(const std::string& text) { topic->publish(Message<std::string>{0, text}); }
    // On a fresh topic with a subscriber the text matches the sequence number: "m3" is message 3.
    void publishNumbered(int count)
    {
        for (int i = 1; i <= count; ++i)
            publish("m" + std::to_string(i));
    }
    // value() throws on an empty optional, so a refused read fails the test. A read that merely
    // finds nothing new gives an empty list instead.
    static std::vector<std::string> payloads(const boost::optional<std::vector<Message<std::string>>>& messages)
    {
        std::vector<std::string> out;
        for (const auto& m : messages.value())
            out.push_back(m.payload);
        return out;
    }
    using Texts = std::vector<std::string>;

    // Created anew for each test, so numbering starts over at 1.
    std::shared_ptr<Topic<std::string>> topic = std::make_shared<Topic<std::string>>("t");
};

TEST_F(TopicTest, messages_without_subscription_take_no_number)
{
    publish("lost");
    auto subscriber = topic->subscribe({Qos::at_least_once, 30});
    publish("kept");
    // "lost" was published with no subscriber, so "kept" gets number 1 rather than 2.
    EXPECT_EQ(topic->latestSeqNum(), 1);
    EXPECT_EQ(payloads(subscriber->read(true, 0ms)), Texts{"kept"});
}

TEST_F(TopicTest, subscription_starts_after_the_latest_message)
{
    auto first = topic->subscribe({Qos::at_least_once, 30});
    publish("old");
    auto second = topic->subscribe({Qos::at_least_once, 30});
    // Starting at the latest number, 1, makes message 2 the next one due; "old" remains for the
    // first subscriber.
    EXPECT_EQ(second->lastSeqNum(), 1);
    publish("new");
    EXPECT_EQ(payloads(second->read(true, 0ms)), Texts{"new"});
    EXPECT_EQ(payloads(first->read(true, 0ms)), (Texts{"old", "new"}));
}

TEST_F(TopicTest, single_reads_deliver_in_order_and_multiple_reads_take_the_rest)
{
    auto subscriber = topic->subscribe({Qos::exact_once, 30});
    publishNumbered(3);
    EXPECT_EQ(payloads(subscriber->read(false, 0ms)), Texts{"m1"});
    EXPECT_EQ(payloads(subscriber->read(true, 0ms)), (Texts{"m2", "m3"}));
    // Nothing is left, yet the subscription is attached, so the result is an empty list and not an
    // empty optional.
    EXPECT_EQ(payloads(subscriber->read(false, 0ms)), Texts{});
    EXPECT_EQ(subscriber->lastSeqNum(), 3);
}

TEST_F(TopicTest, at_most_once_single_read_skips_to_the_newest_message)
{
    auto subscriber = topic->subscribe({Qos::at_most_once, 30});
    publishNumbered(3);
    // This mode jumps from 0 to 3 in one read, so m1 and m2 are given up for good.
    EXPECT_EQ(payloads(subscriber->read(false, 0ms)), Texts{"m3"});
    EXPECT_EQ(payloads(subscriber->read(false, 0ms)), Texts{});
    // The last delivered entry is retained, so the range is 3 to 3 and not empty.
    EXPECT_EQ(topic->heldRange(), (SeqNumRange{3, 3}));
}

TEST_F(TopicTest, buffer_keeps_what_the_slowest_reader_still_needs)
{
    auto fast = topic->subscribe({Qos::at_least_once, 30});
    auto slow = topic->subscribe({Qos::at_least_once, 30});
    auto skipping = topic->subscribe({Qos::at_most_once, 30});
    publishNumbered(4);
    fast->read(true, 0ms);
    slow->read(false, 0ms);
    // Positions are now 4 for fast, 1 for slow and 4 for skipping. The lowest of them sets the
    // start of the held range.
    skipping->read(false, 0ms);
    // The slowest last delivered number (1) stays held.
    EXPECT_EQ(topic->heldRange(), (SeqNumRange{1, 4}));
    // Dropping the subscription removes its claim, so the lowest position rises from 1 to 4 and
    // entries 1 to 3 go.
    slow.reset();
    EXPECT_EQ(topic->heldRange(), (SeqNumRange{4, 4}));
    fast.reset();
    skipping.reset();
    // With no subscription left even the last delivered entry is released.
    EXPECT_EQ(topic->heldRange(), SeqNumRange{});
}

TEST_F(TopicTest, idle_subscriptions_are_detached_at_the_next_publication)
{
    // An idle limit of 0 has already run out when the next message is published, while 30 has not.
    auto idle = topic->subscribe({Qos::at_least_once, 0});
    auto busy = topic->subscribe({Qos::at_least_once, 30});
    publish("m1");
    EXPECT_FALSE(idle->isAttached());
    EXPECT_TRUE(busy->isAttached());
    // A detached subscription returns an empty optional, which callers can tell from an empty
    // list.
    EXPECT_FALSE(idle->read(false, 0ms));
    EXPECT_EQ(topic->getSubscriptionCount(), 1u);
}

TEST_F(TopicTest, resumable_reads_take_from_the_start_and_acknowledge_afterwards)
{
    auto subscriber = topic->subscribe({Qos::resumable_mode, 30});
    publishNumbered(5);
    ResumableReadRequest request;
    // Start 0 lies below the first held number, so reading begins at 1 and the limit of 2 ends it
    // at 2. The acknowledgement of 4 is applied after the read; applied first, it would have
    // released 1 to 3 and the read would have begun at 4.
    request.startSeqNum = 0;
    request.maxReadCount = 2;
    request.ackSeqNum = 4;
    auto result = subscriber->resumableRead(request, 0ms);
    ASSERT_TRUE(result.msg);
    EXPECT_EQ(result.msg->size(), 2u);
    EXPECT_EQ(result.info.seqNumRange, (SeqNumRange{1, 2}));
    EXPECT_EQ(result.info.serverLastAckSeqNum, 4);
    EXPECT_EQ(result.info.serverSeqNumRange, (SeqNumRange{4, 5}));
    EXPECT_EQ(result.info.serverLatestSeqNum, 5);

    // Resetting the request also removes the read limit of 2; both held messages, 4 and 5, come
    // back.
    request = ResumableReadRequest{};
    request.startSeqNum = 1; // below the first held entry
    request.ackSeqNum = 99;  // capped at the latest number
    result = subscriber->resumableRead(request, 0ms);
    EXPECT_EQ(result.info.seqNumRange, (SeqNumRange{4, 5}));
    EXPECT_EQ(result.info.serverLastAckSeqNum, 5);

    // Number 6 has not been published, so there is no message list, but the info part is still
    // filled. The held range is down to 5 because the previous call acknowledged up to 5.
    request.startSeqNum = 6;
    result = subscriber->resumableRead(request, 0ms);
    EXPECT_FALSE(result.msg);
    EXPECT_EQ(result.info.seqNumRange, SeqNumRange{});
    EXPECT_EQ(result.info.serverSeqNumRange, (SeqNumRange{5, 5}));
}

TEST_F(TopicTest, acknowledgement_never_moves_backwards_and_needs_a_resumable_subscription)
{
    auto resumable = topic->subscribe({Qos::resumable_mode, 30});
    auto plain = topic->subscribe({Qos::at_least_once, 30});
    publishNumbered(3);
    SeqNumRange held;
    int64_t latest = 0;
    EXPECT_EQ(resumable->ack(2, held, latest), 2);
    EXPECT_EQ(resumable->ack(1, held, latest), 2);
    // A negative number changes nothing and returns the current acknowledged position.
    EXPECT_EQ(resumable->ack(-1, held, latest), 2);
    EXPECT_EQ(latest, 3);
    // The odd starting value shows that a refused acknowledgement leaves the range argument
    // unwritten.
    SeqNumRange untouched{7, 7};
    EXPECT_EQ(plain->ack(3, untouched, latest), -1);
    EXPECT_EQ(untouched, (SeqNumRange{7, 7}));
    // A resumable subscription refuses the plain read even though messages are waiting.
    EXPECT_FALSE(resumable->read(false, 0ms));
}

TEST_F(TopicTest, full_buffer_drops_the_oldest_entries)
{
    // Replaces the fixture's topic with one that holds 3 entries; the publish helpers use the
    // member and so follow it.
    topic = std::make_shared<Topic<std::string>>("small", 3);
    auto subscriber = topic->subscribe({Qos::at_least_once, 30});
    publishNumbered(5);
    EXPECT_EQ(topic->heldRange(), (SeqNumRange{3, 5}));
    // Five messages into three places drop 1 and 2. The capacity outranks the reader, which had
    // read neither.
    EXPECT_EQ(topic->droppedCount(), 2u);
    EXPECT_EQ(payloads(subscriber->read(true, 0ms)), (Texts{"m3", "m4", "m5"}));
}

TEST_F(TopicTest, closed_topic_detaches_and_hands_out_detached_subscriptions)
{
    auto before = topic->subscribe({Qos::at_least_once, 30});
    topic->close();
    EXPECT_FALSE(before->isAttached());
    auto after = topic->subscribe({Qos::resumable_mode, 30});
    EXPECT_FALSE(after->isAttached());
    SeqNumRange held;
    int64_t latest = 0;
    EXPECT_EQ(after->ack(1, held, latest), -1);
    // With no topic to ask, the latest number is reported as -1.
    EXPECT_EQ(after->resumableRead(ResumableReadRequest{}, 0ms).info.serverLatestSeqNum, -1);
    // A detached subscription still has an identity: 32 hex digits and 4 hyphens.
    EXPECT_EQ(after->uuid()->size(), 36u);
}

TEST_F(TopicTest, identity_strings_are_distinct_version_4_uuids)
{
    auto a = topic->subscribe({});
    auto b = topic->subscribe({});
    EXPECT_NE(*a->uuid(), *b->uuid());
    const std::string& text = *a->uuid();
    ASSERT_EQ(text.size(), 36u);
    // In the text form of a UUID, index 14 holds the version and index 19 the variant, which is
    // one of 8, 9, a or b.
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
    for (char c : text)
        EXPECT_TRUE(c == '-' || std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'));
}

} // namespace
} // namespace vemo::message
