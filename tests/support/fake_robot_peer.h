// One client connection accepted by the fake robot. It cuts the client's bytes
// into frames for the robot, and plays the script's steps (send, pause, close) in
// order. Steps may be added from any thread; they run on the robot's thread.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace pilotdeck::test {

class FakeRobotPeer : public std::enable_shared_from_this<FakeRobotPeer> {
public:
    // Robot thread: every byte read, then each complete frame (terminator excluded).
    using BytesHandler = std::function<void(const char* data, std::size_t size)>;
    using FrameHandler = std::function<void(FakeRobotPeer& peer, const std::string& frame)>;
    // Robot thread, once, after the last frame: the client closed or reset the connection.
    using HangUpHandler = std::function<void()>;

    FakeRobotPeer(boost::asio::ip::tcp::socket socket, BytesHandler onBytes, FrameHandler onFrame,
                  HangUpHandler onHangUp);

    void start();

    // Written as one write call (the client may still read it in pieces).
    void send(std::string bytes);
    // The next step waits this long after the one before it ended.
    void pause(std::chrono::milliseconds delay);
    // Sent once the delay has passed, whatever the steps do meanwhile.
    void sendAfter(std::chrono::milliseconds delay, std::string bytes);
    void close();
    // Closed with a reset, as the system closes a killed process's socket
    // that holds unread bytes: the client reads a reset, not an end of file.
    void reset();
    // A robot that stops reading lets the client's bytes pile up in the socket
    // buffers and answers none of them, also those of a read under way as it
    // stops (from a responder: the frames after that one); resuming answers
    // them all, in order.
    void stopReading();
    void resumeReading();

private:
    struct Step {
        enum class Kind { send, pause, close, reset } kind;
        std::string bytes;
        std::chrono::milliseconds delay{0};
    };

    void enqueue(Step step);
    void runNext();
    void readNext();
    void onRead(const boost::system::error_code& error, std::size_t size);
    // The inbox's whole frames, the terminator looked for from scanFrom on.
    void answerInbox(std::size_t scanFrom);

    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer timer_;
    BytesHandler onBytes_;
    FrameHandler onFrame_;
    HangUpHandler onHangUp_;
    std::deque<Step> steps_;  // robot thread only
    bool stepRunning_ = false;
    bool readStopped_ = false;  // robot thread only
    bool readIssued_ = false;
    std::string inbox_;
    std::array<char, 65536> buffer_{};
};

} // namespace pilotdeck::test
