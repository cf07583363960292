// The stand-in robot for tests and benchmarks of the REST client, and the
// simulated device's server: an in-process HTTP server (HTTPS with a given
// certificate) on 127.0.0.1, an ephemeral port unless one is given, on its own
// thread. It records every request and answers each from a script of
// responders per method and path, with a fallback. Script and queries may be
// used from any thread; responders run on the robot's thread.
#pragma once

#include "support/fake_rest_exchange.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pilotdeck::test {

class FakeRestRobot {
public:
    using Responder = std::function<FakeRestReply(const FakeRestRequest& request)>;

    // Plain HTTP.
    FakeRestRobot();
    // Plain HTTP on this port; throws boost::system::system_error when it cannot be had.
    explicit FakeRestRobot(uint16_t port);
    // HTTPS with this certificate and private key (PEM files, see TestCertificate).
    FakeRestRobot(const std::string& certificateFile, const std::string& keyFile);
    ~FakeRestRobot();
    FakeRestRobot(const FakeRestRobot&) = delete;
    FakeRestRobot& operator=(const FakeRestRobot&) = delete;

    uint16_t port() const { return port_; }
    // "http://127.0.0.1" or "https://127.0.0.1": the address for a client, without the port.
    std::string baseAddress() const;

    // Replaces the responder of one method and target ("GET", "/api/core/x").
    void on(const std::string& method, const std::string& target, Responder responder);
    // Requests without a responder; by default they get 404 with an empty body.
    void onOther(Responder responder);
    // Off: nothing is recorded, only counted (long benchmark runs).
    void setRecording(bool recording);

    std::vector<FakeRestRequest> requests() const;
    std::size_t requestCount() const;
    std::size_t connectionCount() const;
    // The most connections that were open at one time, as the robot saw them.
    std::size_t mostOpenConnections() const;
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // Script building blocks.
    static Responder reply(int status, std::string body = {}, FakeRestHeaders headers = {});
    static Responder replyAfter(std::chrono::milliseconds delay, int status, std::string body = {});
    // A reply with a Location field and no body.
    static Responder redirect(int status, std::string location);
    // Exactly these bytes, then the connection closes.
    static Responder replyRaw(std::string bytes);
    // A body that never ends, announced with this length or with none.
    static Responder endlessBody(std::optional<uint64_t> announcedLength = std::nullopt);
    static Responder never();
    // A 200 of `body`, `chunkBytes` at a time, `interval` apart.
    static Responder replyPaced(std::string body, std::size_t chunkBytes, std::chrono::milliseconds interval);

private:
    FakeRestRobot(std::optional<boost::asio::ssl::context> tls, uint16_t port);
    void accept();
    FakeRestReply answer(FakeRestRequest&& request);
    void closed();

    boost::asio::io_context io_;
    std::optional<boost::asio::ssl::context> tls_;
    boost::asio::ip::tcp::acceptor acceptor_;
    uint16_t port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::pair<std::string, std::string>, Responder> responders_;
    Responder fallback_;
    bool recording_ = true;
    std::vector<FakeRestRequest> requests_;
    std::size_t requestCount_ = 0;
    std::size_t openConnections_ = 0;
    std::size_t mostOpenConnections_ = 0;
    // Every connection lives as long as the robot, answered or not.
    std::vector<std::shared_ptr<void>> sessions_;
    std::thread thread_;
};

} // namespace pilotdeck::test
