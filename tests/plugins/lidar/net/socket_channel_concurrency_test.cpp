// Stream and datagram sockets and their channels, on 127.0.0.1 only.
#include "lidar/net/tcp_channel.h"
#include "lidar/net/udp_channel.h"

#include "support/future_within.h"
#include "support/lidar/event_recorder.h"
#include "support/lidar/pass_through_protocol.h"
#include "support/silent_listener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using kx::net::Channel;
using kx::net::DGramSocket;
using kx::net::SocketAddress;
using kx::net::StreamSocket;
using kx::net::TCPChannel;
using kx::net::UDPChannel;
using pilotdeck::test::EventRecorder;
using pilotdeck::test::getWithin;
using pilotdeck::test::PassThroughProtocol;
using pilotdeck::test::SilentListener;
using testing::ElementsAre;
using Bytes = std::vector<uint8_t>;

// Port 0 lets the system choose a free port, which the tests then read back with localAddress.
SocketAddress loopback(uint16_t port = 0)
{
    return SocketAddress(port, "127.0.0.1");
}

// A listener on 127.0.0.1 and the two ends of one accepted connection.
struct Connection {
    // The order matters: the port is known only after bind, and the client needs a listening
    // socket. The system completes the connection from the listen queue, so connect returns before
    // accept is called and one thread can do both.
    Connection()
    {
        listener = StreamSocket::create();
        EXPECT_EQ(listener->bind(loopback()), kx::ResultOk);
        EXPECT_EQ(listener->listen(4), kx::ResultOk);
        EXPECT_EQ(listener->localAddress(address), kx::ResultOk);
        client = StreamSocket::create();
        EXPECT_EQ(client->connect(address), kx::ResultOk);
        server = listener->accept(nullptr);
        EXPECT_NE(server, nullptr);
    }

    std::unique_ptr<StreamSocket> listener;
    SocketAddress address;
    std::unique_ptr<StreamSocket> client;
    std::unique_ptr<StreamSocket> server;
};

// A stream may deliver the bytes in pieces, so this reads on until count bytes are there. An error
// or a read of zero bytes, which means the peer has closed, ends it early, and the shorter result
// then fails the caller's comparison.
Bytes receiveExactly(StreamSocket& socket, size_t count)
{
    Bytes bytes(count);
    size_t got = 0;
    while (got < count) {
        uint32_t n = 0;
        if (socket.recv(bytes.data() + got, static_cast<uint32_t>(count - got), n) != kx::ResultOk || n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

TEST(StreamSocketTest, connect_to_a_closed_port_fails)
{
    uint16_t port = 0;
    {
        auto probe = StreamSocket::create();
        ASSERT_EQ(probe->bind(loopback()), kx::ResultOk);
        SocketAddress bound;
        probe->localAddress(bound);
        port = bound.port();
    }
    // The probe has released its port by now, so the number is valid but nothing listens there.
    auto socket = StreamSocket::create();
    EXPECT_EQ(socket->connect(loopback(port)), kx::ResultFailed);
}

TEST(StreamSocketTest, connect_that_is_never_answered_times_out_after_2_seconds)
{
    SilentListener silent;
    auto socket = StreamSocket::create();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(socket->connect(loopback(silent.port())), kx::ResultTimeout);
    const auto took = std::chrono::steady_clock::now() - started;
    // The lower limit leaves 100 ms for timer slack, and the upper one leaves room for a busy
    // machine.
    EXPECT_GE(took, std::chrono::milliseconds(1900));
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(StreamSocketTest, a_4_mb_send_arrives_whole)
{
    Connection connection;
    Bytes sent(4 * 1024 * 1024);
    // Since 7 is odd, the pattern runs through all 256 byte values before it repeats, so a shifted
    // or swapped piece shows in the comparison.
    for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<uint8_t>(i * 7);
    // The reader has to run beside the send: 4 MB may not fit the socket buffers, and a send that
    // nobody drains could not finish.
    auto received = std::async(std::launch::async, [&] { return receiveExactly(*connection.server, sent.size()); });
    EXPECT_EQ(connection.client->send(sent.data(), static_cast<uint32_t>(sent.size())), kx::ResultOk);
    EXPECT_TRUE(getWithin(std::move(received), "4 MB at the peer", std::chrono::seconds(20)) == sent);
}

TEST(StreamSocketTest, sending_to_a_closed_peer_fails_without_a_signal)
{
    Connection connection;
    connection.server.reset();
    const Bytes chunk(64 * 1024, 1);
    kx::Result result = kx::ResultOk;
    // The first sends may still succeed, because the system accepts bytes before it learns that
    // the peer is gone. Writing to such a socket raises SIGPIPE by default, which would end the
    // test process instead of returning a result.
    for (int i = 0; i < 100 && result == kx::ResultOk; ++i) {
        result = connection.client->send(chunk.data(), static_cast<uint32_t>(chunk.size()));
    }
    EXPECT_EQ(result, kx::ResultFailed);
}

// The member order matters: the recorder goes first on destruction, then the channel, then the
// protocol and the sockets. The channel is given a plain pointer to the client socket, which the
// connection keeps owning.
class TcpChannelTest : public testing::Test {
protected:
    Connection connection;
    PassThroughProtocol protocol;
    TCPChannel channel{protocol};
    EventRecorder events{channel, {Channel::messageReceived, Channel::transmitFailed, Channel::linkLost}};
};

TEST_F(TcpChannelTest, attaching_none_fails_and_leaves_the_channel_stopped)
{
    EXPECT_EQ(channel.attach(nullptr), kx::ResultBadAnswer);
    EXPECT_FALSE(channel.running());
    // Starting a channel that has no socket must be harmless, and a send is then answered as not
    // supported instead of waiting.
    channel.start();
    EXPECT_EQ(channel.sendAndWait(std::make_shared<kx::net::Message>(0, nullptr, 0)), kx::ResultNotSupported);
    channel.stop();
}

TEST_F(TcpChannelTest, bytes_go_each_way_and_a_peer_close_loses_the_link_once)
{
    ASSERT_EQ(channel.attach(connection.client.get()), kx::ResultOk);
    const Bytes request = {1, 2, 3};
    EXPECT_EQ(channel.sendAndWait(std::make_shared<kx::net::Message>(0, request.data(), 3)), kx::ResultOk);
    // The pass-through protocol adds no framing, so the peer sees exactly the three payload bytes.
    EXPECT_EQ(receiveExactly(*connection.server, 3), request);

    const Bytes answer = {9, 8};
    ASSERT_EQ(connection.server->send(answer.data(), 2), kx::ResultOk);
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.events()[0].message->length(), 2u);

    connection.server.reset();
    ASSERT_TRUE(events.waitFor(2));
    // This wait is meant to run out, which shows that the closed peer is reported a single time.
    EXPECT_FALSE(events.waitFor(3, std::chrono::milliseconds(200)));
    EXPECT_THAT(events.ids(), ElementsAre(Channel::messageReceived, Channel::linkLost));
    channel.detach();
}

TEST_F(TcpChannelTest, a_burst_arrives_whole_in_reads_larger_than_1024_bytes)
{
    ASSERT_EQ(channel.attach(connection.client.get()), kx::ResultOk);
    Bytes burst(48 * 1024);
    for (size_t i = 0; i < burst.size(); ++i) burst[i] = static_cast<uint8_t>(i);
    ASSERT_EQ(connection.server->send(burst.data(), static_cast<uint32_t>(burst.size())), kx::ResultOk);
    Bytes received;
    size_t largest = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // How the burst is cut into messages is not fixed, so the pieces are joined until the total is
    // reached. seen counts the events already taken, and the short waits let the deadline be
    // checked about every 100 ms.
    for (size_t seen = 0; received.size() < burst.size() && std::chrono::steady_clock::now() < deadline;) {
        if (!events.waitFor(seen + 1, std::chrono::milliseconds(100))) continue;
        const auto all = events.events();
        for (; seen < all.size(); ++seen) {
            const auto& message = *all[seen].message;
            received.insert(received.end(), message.data(), message.data() + message.length());
            largest = std::max<size_t>(largest, message.length());
        }
    }
    EXPECT_TRUE(received == burst);
    // A read buffer of 1024 bytes would deliver the same data, so the size of the largest piece is
    // checked separately.
    EXPECT_GT(largest, 1024u);
    channel.detach();
}

TEST_F(TcpChannelTest, a_send_to_a_closed_peer_reports_failure)
{
    ASSERT_EQ(channel.attach(connection.client.get()), kx::ResultOk);
    connection.server.reset();
    ASSERT_TRUE(events.waitFor(1));
    const Bytes chunk(60000, 1);
    kx::Result result = kx::ResultOk;
    // The lost link is already recorded, yet a send may still be accepted before the socket
    // reports the error, so sending is repeated until one fails.
    for (int i = 0; i < 100 && result == kx::ResultOk; ++i) {
        result = channel.sendAndWait(std::make_shared<kx::net::Message>(0, chunk.data(), 60000));
    }
    EXPECT_EQ(result, kx::ResultFailed);
    channel.detach();
    EXPECT_THAT(events.ids(), testing::Contains(Channel::transmitFailed));
}

TEST(UdpChannelTest, a_1500_byte_datagram_arrives_whole_and_sends_go_to_the_peer)
{
    auto peer = DGramSocket::create();
    auto own = DGramSocket::create();
    ASSERT_EQ(peer->bind(loopback()), kx::ResultOk);
    ASSERT_EQ(own->bind(loopback()), kx::ResultOk);
    SocketAddress peerAddress;
    SocketAddress ownAddress;
    peer->localAddress(peerAddress);
    own->localAddress(ownAddress);
    // The channel's send takes no address, so the socket has to know its peer beforehand.
    own->setPeer(&peerAddress);

    PassThroughProtocol protocol;
    UDPChannel channel(protocol);
    EventRecorder events(channel, {Channel::messageReceived, Channel::linkLost});
    ASSERT_EQ(channel.attach(own.get()), kx::ResultOk);

    const Bytes datagram(1500, 0x5C);
    ASSERT_EQ(peer->sendTo(&ownAddress, datagram.data(), 1500), kx::ResultOk);
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.events()[0].id, Channel::messageReceived);
    EXPECT_EQ(events.events()[0].message->length(), 1500u);

    const Bytes request = {0xA5, 0x25};
    EXPECT_EQ(channel.sendAndWait(std::make_shared<kx::net::Message>(0, request.data(), 2)), kx::ResultOk);
    // The buffer is larger than the request, so bytes added to the datagram would show in the
    // count.
    Bytes got(16);
    uint32_t count = 0;
    // Waiting with a limit first makes a lost datagram fail the test instead of blocking it in
    // recvFrom.
    ASSERT_EQ(peer->waitReadable(5000), kx::ResultOk);
    ASSERT_EQ(peer->recvFrom(got.data(), 16, count, nullptr), kx::ResultOk);
    got.resize(count);
    EXPECT_EQ(got, request);
    channel.detach();
}

} // namespace
