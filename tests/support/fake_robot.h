// The one stand-in robot for protocol tests, benchmarks and the fake robot
// executable: an in-process TCP listener on 127.0.0.1 (an ephemeral port unless
// one is given) with its own thread. It records every byte and frame it
// receives and answers each request from a script of per-command responders.
// Script and queries may be used from any thread; responders run on the
// robot's thread.
#pragma once

#include "support/fake_robot_peer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <json/json.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pilotdeck::test {

class FakeRobot {
public:
    // The request is the parsed frame (null when it was not JSON).
    using Responder = std::function<void(const Json::Value& request, FakeRobotPeer& peer)>;

    // Port 0: one the system picks. Throws boost::system::system_error when the
    // port cannot be had.
    explicit FakeRobot(uint16_t port = 0);
    ~FakeRobot();
    FakeRobot(const FakeRobot&) = delete;
    FakeRobot& operator=(const FakeRobot&) = delete;

    uint16_t port() const { return port_; }

    // Replaces the responder of one command word; commands without one go to the
    // fallback, which by default answers nothing.
    void on(const std::string& command, Responder responder);
    void onOther(Responder responder);
    // The command's responder; empty when it has none.
    Responder responderOf(const std::string& command) const;
    // Runs work on the robot's thread, where responders run.
    void post(std::function<void()> work);
    // Off: nothing is recorded (long benchmark runs).
    void setRecording(bool recording);
    // The receive buffer of connections accepted from now on, in bytes (the kernel
    // rounds it): small, a robot that stops reading stalls the client sooner.
    void setReceiveBufferSize(int bytes);

    std::string received() const;               // every byte, in arrival order
    std::vector<std::string> frames() const;    // each frame, terminator excluded
    std::vector<Json::Value> requests() const;  // the frames parsed
    std::size_t requestCount() const;           // frames taken, recorded or not
    std::vector<Json::Value> replies() const;   // those written by replyTo, in order
    std::size_t connectionCount() const;
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool waitForConnections(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Connections the client has closed (or reset); once true, every frame the
    // client wrote before its close is in requests().
    bool waitForHangUps(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Accepted connections in accept order.
    std::shared_ptr<FakeRobotPeer> peer(std::size_t index = 0) const;
    void closeAll();
    // Every connection closed with a reset (FakeRobotPeer::reset).
    void resetAll();
    // On: connections accepted from now on are closed at once, before a byte is
    // read: a robot that drops every connection, or refuses reconnects after closeAll.
    void setHangUpOnAccept(bool hangUp);

    // The reply frame written to the peer; kept in replies() while recording.
    void replyTo(FakeRobotPeer& peer, const Json::Value& request, const Json::Value& result);

    // {"request_id": <the request's id>, "result": result} as compact text, then CR LF CR LF.
    static std::string replyFrame(const Json::Value& request, const Json::Value& result);
    static std::string replyFrameForId(const Json::Value& requestId, const Json::Value& result);

    // Script building blocks.
    static Responder reply(Json::Value result);
    // Later replies of the same connection are not held up meanwhile.
    static Responder replyAfter(std::chrono::milliseconds delay, Json::Value result);
    // The frame in two writes, cut after `at` bytes, with a pause between.
    static Responder replySplit(Json::Value result, std::size_t at,
                                std::chrono::milliseconds gap = std::chrono::milliseconds(20));
    // The reply's "request_id" is the request's plus one half (7 => 7.5).
    static Responder replyWithFractionalId(Json::Value result);
    static Responder replyRaw(std::string bytes);
    static Responder never();
    // The robot's answer to a command it does not have ("unsupported_command").
    static Responder unsupported();
    // No answer, and the connection stops reading (see FakeRobotPeer::stopReading).
    static Responder stopReading();
    // Half of the reply frame, then the connection closes.
    static Responder closeMidReply(Json::Value result);

    // A port on 127.0.0.1 that was free a moment ago: connecting is refused.
    static uint16_t unusedPort();
    // The first of count consecutive ports on 127.0.0.1 that were all free a
    // moment ago, for a process that serves several robots side by side.
    static uint16_t unusedPorts(int count);

private:
    void accept();
    void onFrame(FakeRobotPeer& peer, const std::string& frame);
    void onBytes(const char* data, std::size_t size);
    void onHangUp();

    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    uint16_t port_ = 0;
    std::thread thread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Responder> responders_;
    Responder fallback_;
    bool recording_ = true;
    bool hangUpOnAccept_ = false;
    std::string received_;
    std::vector<std::string> frames_;
    std::vector<Json::Value> requests_;
    std::vector<Json::Value> replies_;
    std::size_t requestCount_ = 0;
    std::size_t hangUpCount_ = 0;
    std::vector<std::shared_ptr<FakeRobotPeer>> peers_;
};

} // namespace pilotdeck::test
