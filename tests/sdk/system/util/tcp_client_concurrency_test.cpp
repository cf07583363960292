/*
 * Drives TcpClient over loopback connections to a FakeRobot. Callbacks come in on the client's IO
 * thread, where RecordingHandler stores them as words and bytes under a mutex and wakes the test
 * thread, which waits for the word or byte count it needs. What went out is checked from the
 * robot's side by polling the bytes it received. A client is connected first and started
 * afterwards, and its IO thread has to be closed and joined before the fixture goes away.
 */
#include "system/util/tcp_client.h"
#include "system/util/write_burst.h"

#include "support/fake_robot.h"

#include <boost/asio/error.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vemo::system::util {
namespace {

using pilotdeck::test::FakeRobot;

// Client takes the handler as a template argument while the handler derives from a type nested in
// Client. The forward declaration breaks the circle, and it requires that TcpClient can be
// instantiated while RecordingHandler is still incomplete.
class RecordingHandler;
using Client = TcpClient<RecordingHandler, 4096>;

// Records every callback as a word, e.g. "resolved", "read-error:End of file".
class RecordingHandler : public Client::EmptyTcpClientHandler {
public:
    void onResolved(Client::Pointer, const Client::Endpoints&) override { record("resolved"); }
    void onResolveError(Client::Pointer, const Client::Error& e) override { record("resolve-error", e); }
    void onConnected(Client::Pointer, std::size_t) override { record("connected"); }
    void onConnectError(Client::Pointer, const Client::Error& e) override { record("connect-error", e); }
    void onWriteError(Client::Pointer, const Client::Error& e) override { record("write-error", e); }
    void onSendQueueEmpty(Client::Pointer) override { record("send-queue-empty"); }
    void onReadError(Client::Pointer, const Client::Error& e) override { record("read-error", e); }
    void onDataReceived(Client::Pointer, const char* data, std::size_t size) override
    {
        {
            // Bytes and word change under one lock, so a waiter released by the byte count also
            // finds the "data" word.
            std::lock_guard<std::mutex> lock(mutex_);
            data_.append(data, size);
            events_.push_back("data");
        }
        // Notified before the throw, so waiters learn of the data even when the handler fails.
        changed_.notify_all();
        if (throwOnData)
            throw std::runtime_error("handler failed");
    }

    // Matches by prefix, so "connect-error" finds the word whatever message follows it. The whole
    // history is searched: an event that came before the call returns true at once, and a second
    // wait for the same word does not wait for a second event. Gives false after ten seconds.
    bool waitFor(const std::string& event)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] {
            return std::any_of(events_.begin(), events_.end(),
                               [&](const std::string& e) { return e.rfind(event, 0) == 0; });
        });
    }

    // The size is a total since the handler was created, not a count of new bytes. A test that has
    // seen "hi" and then expects "answer" therefore waits for 8.
    bool waitForData(std::size_t size)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return data_.size() >= size; });
    }

    // Returns a copy, so a test can examine it without the lock while callbacks go on adding
    // words.
    std::vector<std::string> events() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }

    std::vector<std::string> eventsWithout(const std::string& word) const
    {
        auto all = events();
        all.erase(std::remove(all.begin(), all.end(), word), all.end());
        return all;
    }

    // Atomic because the test thread sets it while the IO thread may be reading it.
    std::atomic<bool> throwOnData{false};

private:
    // A default Error tests false, so events without an error are stored as the bare word and the
    // others get the message after a colon.
    void record(const std::string& word, const Client::Error& error = {})
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            events_.push_back(error ? word + ":" + error.message() : word);
        }
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
    std::string data_;
};

std::vector<char> bytes(const std::string& text) { return std::vector<char>(text.begin(), text.end()); }

class TcpClientTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so no callback can meet a half-destroyed fixture. The
    // close ends a pending read that would otherwise keep join waiting. Some tests have closed or
    // joined already, so both calls must bear repetition.
    ~TcpClientTest() override
    {
        client->close();
        client->join();
    }

    // A failed ASSERT leaves only this helper and not the test that called it; the test's own wait
    // for an event then stops it.
    void connect(int port)
    {
        ASSERT_TRUE(client->connect("127.0.0.1", port));
        client->start();
    }

    RecordingHandler& handler() { return client->handler(); }

    FakeRobot robot;
    boost::shared_ptr<Client> client = boost::make_shared<Client>();
};

TEST_F(TcpClientTest, connects_once_and_a_second_connect_is_refused_silently)
{
    connect(robot.port());
    ASSERT_TRUE(handler().waitFor("connected"));
    for (int i = 0; i < 100 && client->state() != 3; ++i)  // set just after the callback
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(client->state(), 3);
    EXPECT_FALSE(client->connect("127.0.0.1", robot.port()));
    // Gives a callback wrongly raised by the refused connect time to arrive; the exact list below
    // would show it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(handler().events(), (std::vector<std::string>{"resolved", "connected"}));
}

TEST_F(TcpClientTest, host_names_resolve_before_connecting)
{
    // The name may resolve to more than one address, for example IPv6 before IPv4. A failed
    // attempt at one of them must not be reported when another succeeds.
    ASSERT_TRUE(client->connect("localhost", robot.port()));
    client->start();
    ASSERT_TRUE(handler().waitFor("connected"));
    const auto events = handler().events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "resolved"), 1);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("connect-error", 0) == 0; }),
              0);
}

TEST_F(TcpClientTest, refused_everywhere_raises_exactly_one_connect_error)
{
    connect(FakeRobot::unusedPort());
    ASSERT_TRUE(handler().waitFor("connect-error"));
    client->join();  // the IO thread ends once nothing is left to do
    // With the IO thread ended the list is final, so equality rules out a second error that comes
    // late.
    EXPECT_EQ(handler().events(), (std::vector<std::string>{
                                      "resolved", "connect-error:" + Client::Error(boost::asio::error::connection_refused).message()}));
    EXPECT_EQ(client->state(), -1);
}

TEST_F(TcpClientTest, bytes_of_every_send_reach_the_peer_in_call_order)
{
    connect(robot.port());
    ASSERT_TRUE(handler().waitFor("connected"));
    // An empty send must add nothing to the stream and not disturb the sends after it.
    client->send({});
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        const std::string piece = std::to_string(i) + ",";
        expected += piece;
        client->send(bytes(piece));
    }
    // Waits up to two seconds for the length alone; the comparison after it shows lost, repeated
    // or swapped bytes.
    for (int i = 0; i < 100 && robot.received().size() < expected.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(robot.received(), expected);
    EXPECT_EQ(handler().eventsWithout("resolved").front(), "connected");
}

TEST_F(TcpClientTest, enqueued_bytes_wait_for_a_flush_and_those_withdrawn_before_it_never_go_out)
{
    connect(robot.port());
    ASSERT_TRUE(handler().waitFor("connected"));
    // The ticket identifies "a;" in the queue. It is withdrawn before the flush, so "b;" is
    // written first and "c;" follows, four bytes in all.
    const Client::SendResult dropped = client->enqueue(bytes("a;"));
    client->enqueue(bytes("b;"));
    client->withdraw(dropped.ticket);
    client->flush();
    client->send(bytes("c;"));
    for (int i = 0; i < 100 && robot.received().size() < 4; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(robot.received(), "b;c;");
}

TEST_F(TcpClientTest, sends_from_several_threads_keep_each_threads_order)
{
    connect(robot.port());
    ASSERT_TRUE(handler().waitFor("connected"));
    std::vector<std::thread> senders;
    for (char tag : {'a', 'b', 'c', 'd'}) {
        senders.emplace_back([this, tag] {
            for (int i = 0; i < 500; ++i)
                client->send(bytes(std::string(1, tag) + std::to_string(i) + ";"));
        });
    }
    for (auto& sender : senders)
        sender.join();
    std::string received;
    for (int i = 0; i < 100; ++i) {
        received = robot.received();
        // Four threads with 500 pieces each, every piece ended by one semicolon, make 2000.
        if (std::count(received.begin(), received.end(), ';') == 2000)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (char tag : {'a', 'b', 'c', 'd'}) {
        std::string ofTag, expected;
        for (int i = 0; i < 500; ++i)
            expected += std::to_string(i) + ";";
        // Collects the pieces of one thread without their tag. For "a12;" at position 0 the
        // semicolon is at 3, so substr(1, 3) gives "12;". Digits and semicolons never equal a tag
        // letter, so each hit is the start of a piece.
        for (std::size_t at = received.find(tag); at != std::string::npos; at = received.find(tag, at + 1))
            ofTag += received.substr(at + 1, received.find(';', at) - at);
        EXPECT_EQ(ofTag, expected) << tag;
    }
}

TEST_F(TcpClientTest, sends_behind_unacknowledged_bytes_go_through_the_io_thread_until_the_peer_answers)
{
    // Set before connecting. With so small a buffer, a peer that has stopped reading can take in
    // only a little of the large block sent below.
    robot.setReceiveBufferSize(4096);
    connect(robot.port());
    ASSERT_TRUE(handler().waitFor("connected"));
    ASSERT_TRUE(robot.waitForConnections(1));
    // The peer's one read already issued completes at most; its "hi" shows the stop took effect.
    robot.peer()->stopReading();
    robot.peer()->send("hi");
    ASSERT_TRUE(handler().waitForData(2));
    // Room for the whole block, so the first send hands all of it to the socket at once.
    const int sendBuffer = 1 << 20;
    ASSERT_EQ(::setsockopt(client->socket().native_handle(), SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer), 0);
    // 160 KiB is far more than the peer's 4096-byte buffer but well below the 1 MiB requested for
    // the sending side.
    client->send(std::vector<char>(160 * 1024, 'b'));
    // Most of the block waits for the peer's window: the next bytes go to the IO thread's writer.
    client->send(bytes("x"));
    // This event marks that the IO thread's writer has emptied the queue, which shows that "x"
    // took that way.
    ASSERT_TRUE(handler().waitFor("send-queue-empty"));
    // An answer lets the next send go at once, however much is still unacknowledged.
    robot.peer()->send("answer");
    ASSERT_TRUE(handler().waitForData(8));
    client->send(bytes("y"));
    // Read after any writer the send started, which would report first.
    robot.peer()->send("end");
    ASSERT_TRUE(handler().waitForData(11));
    const auto events = handler().events();
    // The one event belongs to "x". Had "y" gone through the writer too, there would be a second.
    EXPECT_EQ(std::count(events.begin(), events.end(), "send-queue-empty"), 1);
    EXPECT_EQ(handler().eventsWithout("data").back(), "send-queue-empty");
}

TEST_F(TcpClientTest, a_write_burst_holds_its_threads_sends_until_it_ends_and_no_other_threads)
{
    connect(robot.port());
    ASSERT_TRUE(handler().waitFor("connected"));
    // Returns what the robot has once it matches or two seconds have passed, so that a failed
    // check prints the real bytes.
    const auto receivedWithin = [&](const std::string& expected) {
        for (int i = 0; i < 100 && robot.received() != expected; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return robot.received();
    };
    {
        // Holds only the sends of the thread that made it. "b;" is therefore still queued when its
        // ticket is withdrawn.
        const WriteBurst burst;
        client->send(bytes("a;"));
        client->withdraw(client->send(bytes("b;")).ticket);
        client->send(bytes("c;"));
        // Another thread's send writes the queue at once, the held bytes before its own.
        std::thread([&] { client->send(bytes("x;")); }).join();
        EXPECT_EQ(receivedWithin("a;c;x;"), "a;c;x;");
    }
    {
        // No other thread sends here, so the end of the burst is what lets "y;" out.
        const WriteBurst burst;
        client->send(bytes("y;"));
        client->withdraw(client->send(bytes("z;")).ticket);
    }
    EXPECT_EQ(receivedWithin("a;c;x;y;"), "a;c;x;y;");
}

TEST_F(TcpClientTest, peer_close_raises_end_of_file_and_later_sends_are_not_written)
{
    connect(robot.port());
    ASSERT_TRUE(handler().waitFor("connected"));
    // The client can be connected before the robot has accepted the connection, and until then
    // closeAll would have nothing to close.
    ASSERT_TRUE(robot.waitForConnections(1));
    robot.closeAll();
    ASSERT_TRUE(handler().waitFor("read-error"));
    EXPECT_EQ(handler().events().back(), "read-error:" + Client::Error(boost::asio::error::eof).message());
    client->send(bytes("late"));
    // Waits until the IO thread has finished with the late send, so the empty result is final.
    client->join();
    EXPECT_EQ(robot.received(), "");
}

TEST_F(TcpClientTest, send_before_connecting_fails_the_write)
{
    client->send(bytes("too early"));
    client->start();
    ASSERT_TRUE(handler().waitFor("write-error"));
    client->join();
    // One event after the join means that the failed write is reported once and that no
    // "send-queue-empty" follows it.
    EXPECT_EQ(handler().events().size(), 1u);
}

TEST_F(TcpClientTest, owner_close_ends_the_read_with_operation_aborted)
{
    connect(robot.port());
    ASSERT_TRUE(handler().waitFor("connected"));
    // Closing locally cancels the outstanding read, which has its own error code, distinct from
    // the end of file that a closing peer causes.
    client->close();
    ASSERT_TRUE(handler().waitFor("read-error"));
    EXPECT_EQ(handler().events().back(),
              "read-error:" + Client::Error(boost::asio::error::operation_aborted).message());
    client->join();
}

TEST_F(TcpClientTest, throwing_handler_does_not_stop_the_read_loop)
{
    robot.onOther(FakeRobot::replyRaw("pong"));
    connect(robot.port());
    ASSERT_TRUE(handler().waitFor("connected"));
    // From here each data callback throws after storing its bytes. The second "pong" brings the
    // total to 8 only if the client went on reading after the first throw.
    handler().throwOnData = true;
    client->send(bytes("ping\r\n\r\n"));
    ASSERT_TRUE(handler().waitForData(4));
    client->send(bytes("ping\r\n\r\n"));
    ASSERT_TRUE(handler().waitForData(8));
}

TEST_F(TcpClientTest, data_larger_than_the_receive_buffer_arrives_in_several_callbacks)
{
    // 12305 bytes fill the 4096-byte buffer three times and leave 17, so at least four callbacks
    // are needed. The network may split the data further, hence no exact count.
    const std::string big(3 * 4096 + 17, 'x');
    robot.onOther(FakeRobot::replyRaw(big));
    connect(robot.port());
    ASSERT_TRUE(handler().waitFor("connected"));
    client->send(bytes("go\r\n\r\n"));
    ASSERT_TRUE(handler().waitForData(big.size()));
    const auto events = handler().events();
    EXPECT_GE(std::count(events.begin(), events.end(), "data"), 4);
}

// Does without the fixture, whose member would keep a reference and whose destructor would join
// from the test thread. A thread cannot wait for its own end, so a client destroyed on its IO
// thread must not join it.
TEST(TcpClient, last_reference_released_on_the_io_thread_does_not_join_itself)
{
    FakeRobot robot;
    auto client = boost::make_shared<Client>();
    ASSERT_TRUE(client->connect("127.0.0.1", robot.port()));
    client->start();
    ASSERT_TRUE(client->handler().waitFor("connected"));
    client->close();
    boost::weak_ptr<Client> weak = client;
    client.reset();  // the IO thread now holds the last reference
    // The weak pointer does not keep the client alive, so it expires when the IO thread lets go;
    // the loop allows five seconds.
    for (int i = 0; i < 500 && !weak.expired(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(weak.expired());
}

} // namespace
} // namespace vemo::system::util
