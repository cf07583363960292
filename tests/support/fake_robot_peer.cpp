/*
 * Splits one connection's incoming bytes into frames and plays its outgoing steps one at a time.
 * Reading goes from readNext through onRead to answerInbox, which hands out whole frames and then
 * arms the next read. Writing goes from enqueue to runNext, where the end of one step starts the
 * next. State is changed without a lock because it happens in handlers on the socket's executor,
 * and those handlers hold a shared_ptr to the peer, so it must be owned by one before start() is
 * called.
 */
#include "support/fake_robot_peer.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <utility>

namespace pilotdeck::test {

namespace {
// Its length of 4 is built into answerInbox, which skips 4 bytes, and into onRead, which looks
// back 3.
constexpr char terminator[] = "\r\n\r\n";
}

FakeRobotPeer::FakeRobotPeer(boost::asio::ip::tcp::socket socket, BytesHandler onBytes, FrameHandler onFrame,
                             HangUpHandler onHangUp)
    : socket_(std::move(socket)),
      timer_(socket_.get_executor()),
      onBytes_(std::move(onBytes)),
      onFrame_(std::move(onFrame)),
      onHangUp_(std::move(onHangUp))
{
}

void FakeRobotPeer::start()
{
    boost::system::error_code ignored;
    socket_.set_option(boost::asio::ip::tcp::no_delay(true), ignored);  // answer without delay
    readNext();
}

void FakeRobotPeer::send(std::string bytes) { enqueue({Step::Kind::send, std::move(bytes), {}}); }

void FakeRobotPeer::pause(std::chrono::milliseconds delay) { enqueue({Step::Kind::pause, {}, delay}); }

void FakeRobotPeer::sendAfter(std::chrono::milliseconds delay, std::string bytes)
{
    auto self = shared_from_this();
    // Each call has its own timer, kept alive by its handler, so several delays can run at once
    // and none disturbs timer_, which serves the pause steps. When the time is up the bytes still
    // join the end of the step queue.
    auto timer = std::make_shared<boost::asio::steady_timer>(socket_.get_executor(), delay);
    timer->async_wait([self, timer, bytes = std::move(bytes)](const boost::system::error_code&) mutable {
        self->send(std::move(bytes));
    });
}

void FakeRobotPeer::close() { enqueue({Step::Kind::close, {}, {}}); }

void FakeRobotPeer::reset() { enqueue({Step::Kind::reset, {}, {}}); }

void FakeRobotPeer::stopReading()
{
    // From a responder, at once: a resume the test posts after seeing the
    // request must not run before this stop.
    auto self = shared_from_this();
    boost::asio::dispatch(socket_.get_executor(), [self] { self->readStopped_ = true; });
}

void FakeRobotPeer::resumeReading()
{
    auto self = shared_from_this();
    boost::asio::post(socket_.get_executor(), [self] {
        self->readStopped_ = false;
        // If a read is still pending, its completion will carry on; starting a second one would
        // have two reads fill the same buffer_. Otherwise the held frames are scanned from the
        // start, as they may lie anywhere in the inbox.
        if (!self->readIssued_)
            self->answerInbox(0);
    });
}

// Posting moves the change to the robot's thread, and the steps of one caller keep their order. A
// running step will reach the new one by itself, so runNext is started only when idle.
void FakeRobotPeer::enqueue(Step step)
{
    auto self = shared_from_this();
    boost::asio::post(socket_.get_executor(), [self, step = std::move(step)]() mutable {
        self->steps_.push_back(std::move(step));
        if (!self->stepRunning_)
            self->runNext();
    });
}

void FakeRobotPeer::runNext()
{
    if (steps_.empty()) {
        stepRunning_ = false;
        return;
    }
    stepRunning_ = true;
    Step step = std::move(steps_.front());
    steps_.pop_front();
    auto self = shared_from_this();
    switch (step.kind) {
    case Step::Kind::send: {
        // async_write does not copy the data, so the handler owns the string until the write ends.
        // A failed write is ignored and the next step still runs.
        auto bytes = std::make_shared<std::string>(std::move(step.bytes));
        boost::asio::async_write(socket_, boost::asio::buffer(*bytes),
                                 [self, bytes](const boost::system::error_code&, std::size_t) { self->runNext(); });
        return;
    }
    case Step::Kind::pause:
        timer_.expires_after(step.delay);
        timer_.async_wait([self](const boost::system::error_code&) { self->runNext(); });
        return;
    case Step::Kind::close: {
        boost::system::error_code ignored;
        socket_.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        runNext();
        return;
    }
    case Step::Kind::reset: {
        boost::system::error_code ignored;
        // Linger with a zero timeout makes close() drop unsent data and send a reset. There is no
        // shutdown first, since that would begin an orderly end of stream.
        socket_.set_option(boost::asio::socket_base::linger(true, 0), ignored);
        socket_.close(ignored);
        runNext();
        return;
    }
    }
}

void FakeRobotPeer::readNext()
{
    readIssued_ = true;
    auto self = shared_from_this();
    socket_.async_read_some(boost::asio::buffer(buffer_), [self](const boost::system::error_code& error,
                                                                 std::size_t size) { self->onRead(error, size); });
}

void FakeRobotPeer::onRead(const boost::system::error_code& error, std::size_t size)
{
    readIssued_ = false;
    if (error) {
        // Not when the robot closed the socket itself.
        if (error != boost::asio::error::operation_aborted && onHangUp_)
            onHangUp_();
        return;
    }
    onBytes_(buffer_.data(), size);
    // A terminator can be split between reads, with at most 3 of its bytes already here. With 10
    // bytes in the inbox the search starts at 7, so "\r\n\r" followed by a new "\n" is found
    // without scanning the rest again.
    const std::size_t scanFrom = inbox_.size() < 3 ? 0 : inbox_.size() - 3;
    inbox_.append(buffer_.data(), size);
    answerInbox(scanFrom);
}

void FakeRobotPeer::answerInbox(std::size_t scanFrom)
{
    // A stopped robot answers nothing more, not even the rest of a read that
    // came in as it stopped: those frames wait in the inbox for the resume.
    std::size_t begin = 0;
    // For "A\r\n\r\nB\r\n\r\nC" the frames are A (end 1, begin becomes 5) and B (end 6, begin
    // becomes 10), and C stays in the inbox. The flag is tested before each frame because the
    // responder called from onFrame_ may stop the reading.
    for (std::size_t end = inbox_.find(terminator, scanFrom); end != std::string::npos && !readStopped_;
         end = inbox_.find(terminator, begin)) {
        onFrame_(*this, inbox_.substr(begin, end - begin));
        begin = end + 4;
    }
    inbox_.erase(0, begin);
    if (!readStopped_)
        readNext();
}

} // namespace pilotdeck::test
