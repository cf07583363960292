/*
 * Accepts loopback TCP connections and answers framed JSON requests from a script, with one thread
 * running io_. accept() re-arms itself and wraps a kept socket in a FakeRobotPeer, whose callbacks
 * lead back into onBytes, onFrame and onHangUp. onFrame logs the request, picks a responder by its
 * "command" and calls it, and the responder queues steps on the peer. Script and logs are shared
 * with the calling threads under mutex_, and changed_ wakes the waitFor methods when a count they
 * watch grows.
 */
#include "support/fake_robot.h"

#include <boost/asio/post.hpp>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace pilotdeck::test {

using boost::asio::ip::tcp;

FakeRobot::FakeRobot(uint16_t port) : acceptor_(io_, tcp::endpoint(boost::asio::ip::address_v4::loopback(), port))
{
    port_ = acceptor_.local_endpoint().port();
    // An accept must be pending before the thread starts: run() returns as soon as io_ has no
    // work, and the robot would then serve nobody.
    accept();
    thread_ = std::thread([this] { io_.run(); });
}

FakeRobot::~FakeRobot()
{
    // Handlers still queued are dropped, not finished. The join comes before any member is
    // destroyed, because a running handler uses mutex_, peers_ and the rest through this.
    io_.stop();
    thread_.join();
}

void FakeRobot::accept()
{
    acceptor_.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
        if (error)
            return;
        bool hangUp = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            hangUp = hangUpOnAccept_;
        }
        // A connection dropped here never enters peers_, so connectionCount() and
        // waitForConnections() do not see it. The next accept is armed first, or the robot would
        // stop listening to later clients.
        if (hangUp) {
            boost::system::error_code ignored;
            socket.shutdown(tcp::socket::shutdown_both, ignored);
            socket.close(ignored);
            accept();
            return;
        }
        auto peer = std::make_shared<FakeRobotPeer>(
            std::move(socket), [this](const char* data, std::size_t size) { onBytes(data, size); },
            [this](FakeRobotPeer& p, const std::string& frame) { onFrame(p, frame); }, [this] { onHangUp(); });
        {
            // The peer is listed before it starts reading, so by the time a request is counted its
            // connection can already be fetched with peer(). Entries are not removed when a
            // connection ends: indexes stay valid and connectionCount() includes closed
            // connections.
            std::lock_guard<std::mutex> lock(mutex_);
            peers_.push_back(peer);
        }
        changed_.notify_all();
        peer->start();
        accept();
    });
}

void FakeRobot::onBytes(const char* data, std::size_t size)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (recording_)
        received_.append(data, size);
}

void FakeRobot::onHangUp()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++hangUpCount_;
    }
    changed_.notify_all();
}

// The log entries and requestCount_ change under one lock, so a thread woken by waitForRequests
// finds the counted frame in frames() and requests() if recording was on. A frame that is not JSON
// is counted too, with a null request and an empty command word.
void FakeRobot::onFrame(FakeRobotPeer& peer, const std::string& frame)
{
    Json::Value request;
    if (!Json::Reader().parse(frame, request, false))
        request = Json::Value();
    Responder responder;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (recording_) {
            frames_.push_back(frame);
            // Copied before the command lookup below, because operator[] on a non-const
            // Json::Value adds a null "command" member when the request has none.
            requests_.push_back(request);
        }
        ++requestCount_;
        const std::string command = request.isObject() ? request["command"].asString() : std::string();
        auto it = responders_.find(command);
        // The responder is copied so that it can run after the lock is released. It may call on()
        // or replyTo(), which lock mutex_ again, and a std::mutex locked twice by one thread would
        // deadlock.
        responder = it != responders_.end() ? it->second : fallback_;
    }
    changed_.notify_all();
    if (responder)
        responder(request, peer);
}

// Takes effect from the next lookup in onFrame; a responder already copied there still runs in its
// old form.
void FakeRobot::on(const std::string& command, Responder responder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    responders_[command] = std::move(responder);
}

FakeRobot::Responder FakeRobot::responderOf(const std::string& command) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = responders_.find(command);
    return found != responders_.end() ? found->second : Responder();
}

// The work is queued even when called on the robot's thread, so it runs after the current handler
// returns, never inside this call.
void FakeRobot::post(std::function<void()> work)
{
    boost::asio::post(io_, std::move(work));
}

void FakeRobot::onOther(Responder responder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    fallback_ = std::move(responder);
}

void FakeRobot::setRecording(bool recording)
{
    std::lock_guard<std::mutex> lock(mutex_);
    recording_ = recording;
}

void FakeRobot::setReceiveBufferSize(int bytes)
{
    // Only the option of the listening socket changes: it is inherited on accept.
    acceptor_.set_option(boost::asio::socket_base::receive_buffer_size(bytes));
}

std::string FakeRobot::received() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::vector<std::string> FakeRobot::frames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
}

std::vector<Json::Value> FakeRobot::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<Json::Value> FakeRobot::replies() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return replies_;
}

std::size_t FakeRobot::requestCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requestCount_;
}

std::size_t FakeRobot::connectionCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return peers_.size();
}

// The count is a total since the robot was built, not since this call: after one request has come,
// waiting for the next means passing 2. A total already reached returns true at once, and false
// means the timeout passed first.
bool FakeRobot::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return requestCount_ >= count; });
}

bool FakeRobot::waitForHangUps(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return hangUpCount_ >= count; });
}

bool FakeRobot::waitForConnections(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return peers_.size() >= count; });
}

// Null when no such connection has been accepted yet. The caller shares ownership, but must let go
// of the peer before the robot is destroyed, since its socket and timer run on io_.
std::shared_ptr<FakeRobotPeer> FakeRobot::peer(std::size_t index) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return index < peers_.size() ? peers_[index] : nullptr;
}

void FakeRobot::setHangUpOnAccept(bool hangUp)
{
    std::lock_guard<std::mutex> lock(mutex_);
    hangUpOnAccept_ = hangUp;
}

// close() only queues a step for the robot's thread, so holding mutex_ here cannot deadlock with a
// handler. It also means that the sockets may still be open on return, and that steps queued
// earlier are played first.
void FakeRobot::closeAll()
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& peer : peers_)
        peer->close();
}

void FakeRobot::resetAll()
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& peer : peers_)
        peer->reset();
}

// The reply is logged before it is sent, so a client that has read it will find it in replies().
// The lock is released before the send.
void FakeRobot::replyTo(FakeRobotPeer& peer, const Json::Value& request, const Json::Value& result)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (recording_) {
            Json::Value reply(Json::objectValue);
            reply["request_id"] = request.isObject() ? request["request_id"] : Json::Value();
            reply["result"] = result;
            replies_.push_back(reply);
        }
    }
    peer.send(replyFrame(request, result));
}

std::string FakeRobot::replyFrame(const Json::Value& request, const Json::Value& result)
{
    // A request that is not an object, or has no "request_id", is answered with a null id.
    return replyFrameForId(request.isObject() ? request["request_id"] : Json::Value(), result);
}

std::string FakeRobot::replyFrameForId(const Json::Value& requestId, const Json::Value& result)
{
    Json::Value reply(Json::objectValue);
    reply["request_id"] = requestId;
    reply["result"] = result;
    std::string text = Json::FastWriter().write(reply);
    text.pop_back();  // the writer's line feed
    return text + "\r\n\r\n";
}

FakeRobot::Responder FakeRobot::reply(Json::Value result)
{
    return [result](const Json::Value& request, FakeRobotPeer& peer) { peer.send(replyFrame(request, result)); };
}

FakeRobot::Responder FakeRobot::replyAfter(std::chrono::milliseconds delay, Json::Value result)
{
    return [delay, result](const Json::Value& request, FakeRobotPeer& peer) {
        peer.sendAfter(delay, replyFrame(request, result));
    };
}

// With id 7 and result 1 the frame is 31 bytes, {"request_id":7,"result":1} plus the terminator;
// at = 10 sends {"request_ first and the other 21 bytes after the gap. The pause is a queued step
// and does not block the robot's thread, but later steps of this connection wait behind it. An
// `at` beyond the frame's size makes substr throw std::out_of_range.
FakeRobot::Responder FakeRobot::replySplit(Json::Value result, std::size_t at, std::chrono::milliseconds gap)
{
    return [result, at, gap](const Json::Value& request, FakeRobotPeer& peer) {
        const std::string frame = replyFrame(request, result);
        peer.send(frame.substr(0, at));
        peer.pause(gap);
        peer.send(frame.substr(at));
    };
}

FakeRobot::Responder FakeRobot::replyWithFractionalId(Json::Value result)
{
    return [result](const Json::Value& request, FakeRobotPeer& peer) {
        // A null or absent id converts to 0, so the reply then carries 0.5.
        peer.send(replyFrameForId(request["request_id"].asDouble() + 0.5, result));
    };
}

FakeRobot::Responder FakeRobot::replyRaw(std::string bytes)
{
    return [bytes](const Json::Value&, FakeRobotPeer& peer) { peer.send(bytes); };
}

FakeRobot::Responder FakeRobot::never()
{
    return [](const Json::Value&, FakeRobotPeer&) {};
}

FakeRobot::Responder FakeRobot::unsupported()
{
    Json::Value result(Json::objectValue);
    result["code"] = 0;
    result["codestr"] = "unsupported_command";
    return reply(result);
}

FakeRobot::Responder FakeRobot::stopReading()
{
    return [](const Json::Value&, FakeRobotPeer& peer) { peer.stopReading(); };
}

FakeRobot::Responder FakeRobot::closeMidReply(Json::Value result)
{
    return [result](const Json::Value& request, FakeRobotPeer& peer) {
        const std::string frame = replyFrame(request, result);
        // Half is rounded down: of a 31-byte frame 15 bytes go out, so the terminator is not sent.
        // The close is queued behind the send and waits for that write to end.
        peer.send(frame.substr(0, frame.size() / 2));
        peer.close();
    };
}

uint16_t FakeRobot::unusedPort()
{
    return unusedPorts(1);
}

uint16_t FakeRobot::unusedPorts(int count)
{
    boost::asio::io_context io;
    // The port after a free one may be taken: try other first ports until the
    // whole run binds, each held until the run is complete.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::vector<std::unique_ptr<tcp::acceptor>> held;
        held.push_back(std::make_unique<tcp::acceptor>(io, tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0)));
        const uint16_t first = held.front()->local_endpoint().port();
        boost::system::error_code error;
        // With count 3 and first 40000 this binds 40001 and 40002. A run that would pass 65535
        // stops early: from 65534 only two ports are held, and the attempt is given up.
        for (int i = 1; i < count && !error && first + i <= 65535; ++i) {
            // Built unopened, so that a taken port is reported through error instead of an
            // exception and the next attempt can follow.
            held.push_back(std::make_unique<tcp::acceptor>(io));
            held.back()->open(tcp::v4(), error);
            if (!error)
                held.back()->bind(tcp::endpoint(boost::asio::ip::address_v4::loopback(), static_cast<uint16_t>(first + i)),
                                  error);
        }
        // Both tests are needed: an acceptor whose bind failed is already in held, so the size
        // alone can look complete. Returning destroys the acceptors and frees the ports for the
        // caller. A count below 1 never matches and ends in the throw.
        if (!error && static_cast<int>(held.size()) == count)
            return first;
    }
    throw std::runtime_error("no " + std::to_string(count) + " consecutive free ports on 127.0.0.1");
}

} // namespace pilotdeck::test
