// One client connection of the fake REST robot: reads requests one after the
// other (keep-alive), asks the robot for each reply and writes it, after its
// delay, as scripted, and tells the robot when it closed. Over a plain or a TLS
// stream; runs on the robot's thread.
#pragma once

#include "support/fake_rest_exchange.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pilotdeck::test {

using FakeRestPlainStream = boost::beast::tcp_stream;
using FakeRestTlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;

template <typename Stream>
class FakeRestSession : public std::enable_shared_from_this<FakeRestSession<Stream>> {
public:
    using Answer = std::function<FakeRestReply(FakeRestRequest&& request)>;

    FakeRestSession(Stream stream, Answer answer, std::function<void()> onClose);

    // TLS streams shake hands first; a refused handshake ends the session.
    void start();

private:
    void readNext();
    void onRequest(const boost::system::error_code& error);
    // Takes the reply's body: a large one is not copied again before it goes.
    void send(FakeRestReply&& reply, bool keepAlive, unsigned version);
    void afterWrite(const boost::system::error_code& error, bool keepOpen);
    void writeEndlessBody();
    void writePacedBody(std::size_t offset, std::size_t step, std::chrono::milliseconds pace);
    void close();

    Stream stream_;
    Answer answer_;
    std::function<void()> onClose_;  // emptied once called
    boost::asio::steady_timer timer_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    std::string raw_;
    std::string body_;
};

} // namespace pilotdeck::test
