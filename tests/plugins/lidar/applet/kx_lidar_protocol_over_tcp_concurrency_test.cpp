// The lidar protocol behind a TCP channel, against the fake lidar on 127.0.0.1:
// answers leave the channel's decode thread one message each.
#include "lidar/applet/kx_lidar_protocol.h"
#include "lidar/net/tcp_channel.h"

#include "support/fake_lidar/fake_lidar.h"
#include "support/lidar/event_recorder.h"
#include "support/lidar/scan_encoders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

using kx::applet::kxlidar::net::KXLidarProtocol;
using kx::net::Channel;
using kx::net::Message;
using kx::net::SocketAddress;
using kx::net::StreamSocket;
using kx::net::TCPChannel;
using pilotdeck::test::concat;
using pilotdeck::test::EventRecorder;
using pilotdeck::test::FakeLidar;
using Bytes = std::vector<uint8_t>;
using Answer = std::pair<uint8_t, Bytes>;

std::vector<Answer> answersOf(const EventRecorder& recorder)
{
    std::vector<Answer> answers;
    for (const auto& event : recorder.events()) {
        answers.emplace_back(event.message->type(),
                             Bytes(event.message->data(), event.message->data() + event.message->length()));
    }
    return answers;
}

TEST(KXLidarProtocolOverTcp, three_repeated_answers_written_at_once_arrive_as_three_messages_in_order)
{
    const std::unique_ptr<FakeLidar> lidar = FakeLidar::onTcp();
    // One header, then three 5-byte payloads, in one write.
    lidar->answerBytes(0x50, concat({{0xA5, 0x5A, 0x05, 0x00, 0x00, 0x40, 0x81},
                                     {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}}));
    lidar->answerBytes(0x52, {0xA5, 0x5A, 0x03, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00});
    const std::unique_ptr<StreamSocket> socket = StreamSocket::create();
    ASSERT_EQ(socket->connect(SocketAddress(lidar->port(), "127.0.0.1")), kx::ResultOk);
    KXLidarProtocol protocol;
    TCPChannel channel{protocol};
    EventRecorder received{channel, {Channel::messageReceived}};
    ASSERT_EQ(channel.attach(socket.get()), kx::ResultOk);

    ASSERT_EQ(channel.sendAndWait(std::make_shared<Message>(0x50, nullptr, 0)), kx::ResultOk);
    ASSERT_TRUE(received.waitFor(3));
    // As the driver does before its next command; the health answer then comes
    // right behind the three, with nothing between.
    protocol.resetLocked();
    ASSERT_EQ(channel.sendAndWait(std::make_shared<Message>(0x52, nullptr, 0)), kx::ResultOk);
    ASSERT_TRUE(received.waitFor(4));
    EXPECT_EQ(answersOf(received), (std::vector<Answer>{{0x81, {1, 2, 3, 4, 5}},
                                                        {0x81, {6, 7, 8, 9, 10}},
                                                        {0x81, {11, 12, 13, 14, 15}},
                                                        {0x06, {0, 0, 0}}}));
    channel.detach();
}

} // namespace
