/*
 * Checks the lidar protocol on its own, without a channel or driver: byte streams go into the
 * decoder and requests into the encoder. Decoded answers leave as events during the decode call,
 * and the tests gather them with a recorder or with small subscribers of their own. The decoder
 * keeps its state between calls, so an answer may be split over several reads and a repeated
 * stream goes on until a reset. Tests that must not inherit such a state use a fresh protocol.
 */
#include "lidar/applet/kx_lidar_protocol.h"

#include "support/lidar/event_recorder.h"
#include "support/lidar/scan_encoders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using kx::applet::kxlidar::net::KXLidarProtocol;
using kx::net::Message;
using pilotdeck::test::concat;
using pilotdeck::test::EventRecorder;
using Bytes = std::vector<uint8_t>;
// Type and payload of one decoded answer.
using Answer = std::pair<uint8_t, Bytes>;

// Counting bytes show which part of a stream an answer came from: run(6, 5) is 6, 7, 8, 9, 10.
Bytes run(uint8_t first, size_t count)
{
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

// Feeds bytes in chunks of at most chunk bytes and returns the answers.
std::vector<Answer> decodeInChunks(KXLidarProtocol& protocol, const Bytes& bytes, size_t chunk)
{
    // The recorder lives for this call alone, so the result holds just the answers these bytes
    // completed, while the protocol carries an unfinished stream over to the next call.
    EventRecorder recorder(protocol, {KXLidarProtocol::messageDecoded});
    for (size_t at = 0; at < bytes.size(); at += chunk) {
        // The last chunk may be shorter: 34 bytes in chunks of 19 are read as 19 and 15. A chunk
        // of 0 would never advance the loop.
        const size_t length = std::min(chunk, bytes.size() - at);
        protocol.decode(bytes.data(), static_cast<uint32_t>(at), static_cast<uint32_t>(length));
    }
    std::vector<Answer> answers;
    for (const auto& event : recorder.events()) {
        answers.emplace_back(event.message->type(), Bytes(event.message->data(),
                                                          event.message->data() + event.message->length()));
    }
    return answers;
}

// The answers are the complete list expected; an empty one means that the input must yield
// nothing.
struct DecodeCase {
    const char* label;
    Bytes input;
    std::vector<Answer> answers;
};

TEST(KXLidarProtocolTest, decodes_each_case_alike_whole_and_one_byte_per_call)
{
    // The four bytes after A5 5A form a little-endian word, here 0x40000005. Its low 14 bits are
    // the payload length, 5, and bit 30 marks a repeated stream; the type 81 follows.
    const Bytes header81 = {0xA5, 0x5A, 0x05, 0x00, 0x00, 0x40, 0x81};
    // In the case of the ignored bits the word is 0x3FFFC003, whose low 14 bits give length 3.
    // With bit 31 alone, two of the four bytes form the answer and the rest is skipped as noise.
    // In A5 A5 5A the second A5 is used up as a failed second sync byte, so it does not open a
    // frame itself.
    const DecodeCase cases[] = {
        {"three repeated answers after one header", concat({header81, run(1, 15)}),
         {{0x81, run(1, 5)}, {0x81, run(6, 5)}, {0x81, run(11, 5)}}},
        {"a repeated answer cut short waits for its bytes", concat({header81, run(1, 13)}),
         {{0x81, run(1, 5)}, {0x81, run(6, 5)}}},
        {"length 0 is dropped and the hunt resumes",
         concat({{0xA5, 0x5A, 0x00, 0x00, 0x00, 0x00, 0x06}, {0xA5, 0x5A, 0x01, 0x00, 0x00, 0x00, 0x07, 0xEE}}),
         {{0x07, {0xEE}}}},
        {"bits 14-29 of the length word are ignored",
         concat({{0xA5, 0x5A, 0x03, 0xC0, 0xFF, 0x3F, 0x09}, run(0x30, 3), {0xA5, 0x5A, 0x01, 0, 0, 0, 0x0A, 0x55}}),
         {{0x09, run(0x30, 3)}, {0x0A, {0x55}}}},
        {"bit 31 does not make a stream", concat({{0xA5, 0x5A, 0x02, 0x00, 0x00, 0x80, 0x0B}, run(1, 4)}),
         {{0x0B, run(1, 2)}}},
        {"noise before a frame is skipped", concat({{0x00, 0x11, 0x5A, 0xA5, 0x5A, 0x02, 0, 0, 0, 0x0C, 0xAA, 0xBB}}),
         {{0x0C, {0xAA, 0xBB}}}},
        {"A5 A5 5A starts no frame", {0xA5, 0xA5, 0x5A, 0x01, 0x00, 0x00, 0x00, 0x0D, 0xCC}, {}},
        {"a broken header restarts the hunt", concat({{0xA5, 0x00}, {0xA5, 0x5A, 0x01, 0, 0, 0, 0x0E, 0x01}}),
         {{0x0E, {0x01}}}},
        {"frames back to back", concat({{0xA5, 0x5A, 0x01, 0, 0, 0, 0x02, 0x10}, {0xA5, 0x5A, 0x01, 0, 0, 0, 0x03, 0x11}}),
         {{0x02, {0x10}}, {0x03, {0x11}}}},
        {"largest payload", concat({{0xA5, 0x5A, 0xFF, 0x3F, 0x00, 0x00, 0x0F}, Bytes(0x3FFF, 0x42)}),
         {{0x0F, Bytes(0x3FFF, 0x42)}}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each pass gets its own protocol, since a repeated stream left open by the first would
        // swallow the header of the second.
        KXLidarProtocol whole;
        EXPECT_EQ(decodeInChunks(whole, c.input, c.input.size()), c.answers);
        KXLidarProtocol bytewise;
        EXPECT_EQ(decodeInChunks(bytewise, c.input, 1), c.answers);
    }
}

TEST(KXLidarProtocolTest, repeated_answers_leave_one_by_one_in_order_whatever_the_reads)
{
    // 27 payload bytes make five answers of 5; the two left over wait for more and must not be
    // delivered.
    const Bytes stream = concat({{0xA5, 0x5A, 0x05, 0x00, 0x00, 0x40, 0x81}, run(1, 27)});
    const std::vector<Answer> answers = {{0x81, run(1, 5)}, {0x81, run(6, 5)}, {0x81, run(11, 5)},
                                         {0x81, run(16, 5)}, {0x81, run(21, 5)}};
    // Reads of 19 end inside the third answer, which the next read completes.
    for (const size_t chunk : {size_t(1), size_t(19), stream.size()}) {
        SCOPED_TRACE(chunk);
        KXLidarProtocol protocol;
        EXPECT_EQ(decodeInChunks(protocol, stream, chunk), answers);
    }
}

// Resets the protocol on its first answer, as a driver sending its next command does.
struct ResettingSubscriber {
    KXLidarProtocol& protocol;
    std::vector<Answer> answers;
    int onAnswer(uint32_t, kx::net::MessageEvents&, kx::net::MessagePtr& message)
    {
        // The reset happens inside the decode call that delivers the answer, and before the
        // message is copied, so the payload must survive it.
        if (answers.empty()) protocol.resetLocked();
        answers.emplace_back(message->type(), Bytes(message->data(), message->data() + message->length()));
        return 0;
    }
};

TEST(KXLidarProtocolTest, a_reset_by_a_subscriber_ends_the_stream_and_the_rest_of_the_read_is_hunted_through)
{
    KXLidarProtocol protocol;
    ResettingSubscriber subscriber{protocol, {}};
    protocol.subscribe(new kx::ev::EventHandler<ResettingSubscriber, kx::net::MessagePtr&>(
        KXLidarProtocol::messageDecoded, &subscriber, &ResettingSubscriber::onAnswer));
    const Bytes read = concat({{0xA5, 0x5A, 0x05, 0x00, 0x00, 0x40, 0x81}, run(1, 15),
                               {0xA5, 0x5A, 0x01, 0x00, 0x00, 0x00, 0x07, 0xEE}});
    // One read holds everything. After the reset the bytes 6 to 15 are no longer payloads; they
    // contain no A5 5A, so the hunt passes over them to the single answer of type 07.
    protocol.decode(read.data(), 0, static_cast<uint32_t>(read.size()));
    EXPECT_EQ(subscriber.answers, (std::vector<Answer>{{0x81, run(1, 5)}, {0x07, {0xEE}}}));
}

TEST(KXLidarProtocolTest, reset_ends_a_repeated_stream)
{
    KXLidarProtocol protocol;
    const Bytes stream = concat({{0xA5, 0x5A, 0x05, 0x00, 0x00, 0x40, 0x81}, run(1, 5)});
    EXPECT_EQ(decodeInChunks(protocol, stream, stream.size()).size(), 1u);
    // Five bytes without a header still make an answer because the stream is open; after the reset
    // the same kind of input yields nothing.
    EXPECT_EQ(decodeInChunks(protocol, run(6, 5), 5).size(), 1u);
    protocol.resetLocked();
    EXPECT_TRUE(decodeInChunks(protocol, run(11, 5), 5).empty());
}

TEST(KXLidarProtocolTest, answers_are_copies_that_outlive_the_next_answer)
{
    KXLidarProtocol protocol;
    EventRecorder recorder(protocol, {KXLidarProtocol::messageDecoded});
    const Bytes stream = concat({{0xA5, 0x5A, 0x02, 0x00, 0x00, 0x40, 0x81}, run(1, 4)});
    protocol.decode(stream.data(), 0, static_cast<uint32_t>(stream.size()));
    const auto events = recorder.events();
    ASSERT_EQ(events.size(), 2u);
    // The recorder still holds the first message when the second is decoded, so the decoder must
    // not write into it: the first bytes stay 1 and 3.
    EXPECT_NE(events[0].message, events[1].message);
    EXPECT_EQ(events[0].message->data()[0], 1);
    EXPECT_EQ(events[1].message->data()[0], 3);
}

// Copies each answer out without keeping the message, as the driver does.
struct PayloadCopier {
    // Copies of the payloads, so a buffer used again for the next answer cannot change what was
    // collected.
    std::vector<Answer> answers;
    int onAnswer(uint32_t, kx::net::MessageEvents&, kx::net::MessagePtr& message)
    {
        answers.emplace_back(message->type(), Bytes(message->data(), message->data() + message->length()));
        return 0;
    }
};

TEST(KXLidarProtocolTest, a_stream_read_by_subscribers_that_keep_nothing_decodes_the_same)
{
    KXLidarProtocol protocol;
    PayloadCopier copier;
    protocol.subscribe(new kx::ev::EventHandler<PayloadCopier, kx::net::MessagePtr&>(
        KXLidarProtocol::messageDecoded, &copier, &PayloadCopier::onAnswer));
    const Bytes stream = concat({{0xA5, 0x5A, 0x03, 0x00, 0x00, 0x40, 0x81}, run(1, 9),
                                 {0xA5, 0x5A}});
    // Each answer reuses the buffer of the one before, in one read and across reads.
    protocol.decode(stream.data(), 0, 14);
    protocol.decode(stream.data(), 14, static_cast<uint32_t>(stream.size()) - 14);
    // Without the reset, the A5 of the next frame would complete the payload A5 5A A5, and the
    // frame itself would be lost.
    protocol.resetLocked();
    const Bytes next = {0xA5, 0x5A, 0x02, 0x00, 0x00, 0x00, 0x07, 0xAB, 0xCD};
    protocol.decode(next.data(), 0, static_cast<uint32_t>(next.size()));
    // The last payload of the stream, A5 5A, is cut off by the reset.
    EXPECT_EQ(copier.answers, (std::vector<Answer>{{0x81, run(1, 3)}, {0x81, run(4, 3)}, {0x81, run(7, 3)},
                                                   {0x07, {0xAB, 0xCD}}}));
}

// The capacity is what the encoder is told; the buffer behind it has 16 bytes in each case.
struct EncodeCase {
    const char* label;
    uint8_t type;
    Bytes payload;
    uint32_t capacity;
    Bytes frame;
};

TEST(KXLidarProtocolTest, encodes_requests_and_stops_at_a_short_buffer)
{
    // Codes with bit 7 set carry a length byte, the payload and an xor checksum, others just A5
    // and the code. Without payload the checksum is A5 ^ 90 ^ 00 = 35. At capacity 4 the request
    // is cut after its fourth byte, and the return value counts the bytes written.
    const EncodeCase cases[] = {
        {"code without bit 7", 0x25, {}, 16, {0xA5, 0x25}},
        {"payload of a short code is dropped", 0x25, {1, 2}, 16, {0xA5, 0x25}},
        {"code with bit 7 and checksum", 0x82, Bytes(5, 0), 16, {0xA5, 0x82, 0x05, 0, 0, 0, 0, 0, 0x22}},
        {"bit 7 without payload", 0x90, {}, 16, {0xA5, 0x90, 0x00, 0x35}},
        {"short buffer", 0x82, Bytes(5, 0), 4, {0xA5, 0x82, 0x05, 0x00}},
        {"no room", 0x82, Bytes(5, 0), 0, {}},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.label);
        KXLidarProtocol protocol;
        const Message message(c.type, c.payload.data(), static_cast<uint32_t>(c.payload.size()));
        // Filled with FF, so the byte right behind the request shows whether the encoder wrote
        // further than it reported. The longest request has 9 bytes, which keeps that index inside
        // the buffer.
        Bytes buffer(16, 0xFF);
        const uint32_t written = protocol.encode(message, buffer.data(), c.capacity);
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + written), c.frame);
        EXPECT_EQ(buffer[written], 0xFF);
    }
}

TEST(KXLidarProtocolTest, encoded_size_counts_the_length_byte_modulo_256)
{
    KXLidarProtocol protocol;
    // A code without bit 7 drops its payload, so 3 bytes add nothing to the size.
    EXPECT_EQ(protocol.encodedSize(Message(0x25, nullptr, 3)), 2u);
    EXPECT_EQ(protocol.encodedSize(Message(0x82, nullptr, 5)), 9u);
    // Four bytes surround the payload: A5, code, length and checksum. The length byte keeps 300 -
    // 256 = 44, and 44 + 4 = 48.
    EXPECT_EQ(protocol.encodedSize(Message(0x84, nullptr, 300)), 48u);
}

} // namespace
