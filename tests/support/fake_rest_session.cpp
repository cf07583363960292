/*
 * Drives one connection as a chain of asynchronous steps: a handshake for TLS, reading a request,
 * getting the reply, waiting out its delay, writing it, then reading again or closing. Completion
 * handlers start the next step, so at most one read or write is under way. They hold a shared
 * pointer to the session, and the bytes being written sit in members or a static, because a write
 * refers to them until it completes.
 */
#include "support/fake_rest_session.h"

#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace pilotdeck::test {
namespace {

namespace http = boost::beast::http;

template <typename Text>
std::string text(const Text& view)
{
    return std::string(view.data(), view.size());
}

FakeRestRequest recorded(const http::request<http::string_body>& message)
{
    FakeRestRequest request;
    request.method = text(message.method_string());
    request.target = text(message.target());
    for (const auto& field : message)
        request.headers.emplace_back(text(field.name_string()), text(field.value()));
    request.body = message.body();
    return request;
}

} // namespace

// The timer takes its executor from the member, since the parameter has been moved from; that
// needs stream_ declared before timer_.
template <typename Stream>
FakeRestSession<Stream>::FakeRestSession(Stream stream, Answer answer, std::function<void()> onClose)
    : stream_(std::move(stream)), answer_(std::move(answer)), onClose_(std::move(onClose)), timer_(stream_.get_executor())
{
}

// A shared pointer must already own the session, so this cannot be called from the constructor.
template <typename Stream>
void FakeRestSession<Stream>::start()
{
    boost::system::error_code ignored;
    boost::beast::get_lowest_layer(stream_).socket().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    // Decided at compile time because the plain stream has no handshake to call.
    if constexpr (std::is_same_v<Stream, FakeRestTlsStream>) {
        auto self = this->shared_from_this();
        stream_.async_handshake(boost::asio::ssl::stream_base::server, [self](const boost::system::error_code& error) {
            if (!error)
                self->readNext();
        });
    } else {
        readNext();
    }
}

template <typename Stream>
void FakeRestSession<Stream>::readNext()
{
    // A parser takes one message only, so each request gets a new one; buffer_ stays, as it may
    // already hold the start of the next request.
    parser_.emplace();
    // Map uploads are large; an explicit figure, since this Beast reads "no limit" as none allowed.
    parser_->body_limit(std::uint64_t(1) << 30);
    auto self = this->shared_from_this();
    http::async_read(stream_, buffer_, *parser_,
                     [self](const boost::system::error_code& error, std::size_t) { self->onRequest(error); });
}

template <typename Stream>
void FakeRestSession<Stream>::onRequest(const boost::system::error_code& error)
{
    if (error) {
        close();  // the client closed, or sent something that is not HTTP
        return;
    }
    const http::request<http::string_body> message = parser_->release();
    const bool keepAlive = message.keep_alive();
    const unsigned version = message.version();
    // Runs the responder in place: one that blocks holds up the other connections too, so waiting
    // belongs in the reply's delay.
    FakeRestReply reply = answer_(recorded(message));
    if (!reply.answer)
        return;  // silent: no reply, no further read; the robot keeps the connection
    if (reply.delay.count() <= 0) {
        send(std::move(reply), keepAlive, version);
        return;
    }
    timer_.expires_after(reply.delay);
    auto self = this->shared_from_this();
    timer_.async_wait([self, reply = std::move(reply), keepAlive, version](const boost::system::error_code&) mutable {
        self->send(std::move(reply), keepAlive, version);
    });
}

// The first matching kind wins: endless, paced, raw, then composed. Endless and paced replies
// ignore the scripted status and headers.
template <typename Stream>
void FakeRestSession<Stream>::send(FakeRestReply&& reply, bool keepAlive, unsigned version)
{
    auto self = this->shared_from_this();
    const bool keepOpen = keepAlive && !reply.close;
    if (reply.endless) {
        // Without a length, closing is what marks the body's end, hence the Connection field. An
        // announced length of 1000 is still followed by whole 64 KiB chunks.
        raw_ = "HTTP/1.1 200 OK\r\n";
        raw_ += reply.announcedLength ? "Content-Length: " + std::to_string(*reply.announcedLength) + "\r\n"
                                      : std::string("Connection: close\r\n");
        raw_ += "\r\n";
        boost::asio::async_write(stream_, boost::asio::buffer(raw_),
                                 [self](const boost::system::error_code& error, std::size_t) {
                                     if (error)
                                         self->close();
                                     else
                                         self->writeEndlessBody();
                                 });
        return;
    }
    if (reply.paceBytes > 0) {
        raw_ = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(reply.body.size()) +
               "\r\nConnection: close\r\n\r\n";
        body_ = std::move(reply.body);
        const std::size_t step = reply.paceBytes;
        const auto pace = reply.pace;
        boost::asio::async_write(stream_, boost::asio::buffer(raw_),
                                 [self, step, pace](const boost::system::error_code& error, std::size_t) {
                                     if (error)
                                         self->close();
                                     else
                                         self->writePacedBody(0, step, pace);
                                 });
        return;
    }
    if (reply.raw) {
        raw_ = *reply.raw;
        boost::asio::async_write(stream_, boost::asio::buffer(raw_),
                                 [self, keepOpen](const boost::system::error_code& error, std::size_t) {
                                     self->afterWrite(error, keepOpen);
                                 });
        return;
    }
    // Starts afresh so that the last reply's fields do not carry over.
    response_ = {};
    response_.result(static_cast<unsigned>(reply.status));
    response_.version(version);
    for (const auto& field : reply.headers)
        response_.insert(field.first, field.second);
    response_.body() = std::move(reply.body);
    // Order matters: the version set above decides how keep-alive is expressed, and
    // prepare_payload() sets Content-Length from the body, replacing a scripted one.
    response_.keep_alive(keepOpen);
    response_.prepare_payload();
    http::async_write(stream_, response_, [self, keepOpen](const boost::system::error_code& error, std::size_t) {
        self->afterWrite(error, keepOpen);
    });
}

// The next read waits for the write to finish, so requests sent back to back are answered in
// order.
template <typename Stream>
void FakeRestSession<Stream>::afterWrite(const boost::system::error_code& error, bool keepOpen)
{
    if (!error && keepOpen)
        readNext();
    else
        close();
}

// Only a failed write ends this loop; the chunk is static, so it outlives the writes that refer to
// it.
template <typename Stream>
void FakeRestSession<Stream>::writeEndlessBody()
{
    static const std::string chunk(64 * 1024, 'x');
    auto self = this->shared_from_this();
    boost::asio::async_write(stream_, boost::asio::buffer(chunk), [self](const boost::system::error_code& error, std::size_t) {
        if (error)
            self->close();  // the client left
        else
            self->writeEndlessBody();
    });
}

// The wait comes before each piece, the first included. For 10 bytes, a step of 4 and a pace of 50
// ms, pieces of 4, 4 and 2 bytes each follow a 50 ms wait; offset 10 then closes the connection.
// The step must be above 0, which send() ensures, or the offset would not advance.
template <typename Stream>
void FakeRestSession<Stream>::writePacedBody(std::size_t offset, std::size_t step, std::chrono::milliseconds pace)
{
    if (offset >= body_.size()) {
        close();
        return;
    }
    auto self = this->shared_from_this();
    timer_.expires_after(pace);
    timer_.async_wait([self, offset, step, pace](const boost::system::error_code&) {
        const std::size_t length = std::min(step, self->body_.size() - offset);
        boost::asio::async_write(self->stream_, boost::asio::buffer(self->body_.data() + offset, length),
                                 [self, offset, length, step, pace](const boost::system::error_code& error, std::size_t) {
                                     if (error)
                                         self->close();
                                     else
                                         self->writePacedBody(offset + length, step, pace);
                                 });
    });
}

template <typename Stream>
void FakeRestSession<Stream>::close()
{
    // Clearing the callback keeps a second close from counting the connection out twice.
    if (onClose_) {
        onClose_();
        onClose_ = nullptr;
    }
    // Errors are dropped because the client may have gone already.
    boost::system::error_code ignored;
    auto& socket = boost::beast::get_lowest_layer(stream_).socket();
    socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

// The member definitions are not in the header, so a further stream type needs its own line here
// to link.
template class FakeRestSession<FakeRestPlainStream>;
template class FakeRestSession<FakeRestTlsStream>;

} // namespace pilotdeck::test
