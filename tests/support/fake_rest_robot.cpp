/*
 * Accepts connections on the loopback address and gives each session two callbacks: one picks the
 * reply to a request, the other counts the connection out. Accepting, sessions and responders run
 * in one io_context on the robot's own thread, while scripts and queries may come from others, so
 * the script, records and counters share one mutex. The static builders make responders that only
 * fill in a reply's fields; the session acts on them.
 */
#include "support/fake_rest_robot.h"

#include "support/fake_rest_session.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace pilotdeck::test {

using boost::asio::ip::tcp;

namespace {

// Throws when either file cannot be loaded, before the constructor it feeds has opened a port or
// started a thread.
boost::asio::ssl::context serverContext(const std::string& certificateFile, const std::string& keyFile)
{
    boost::asio::ssl::context context(boost::asio::ssl::context::tls_server);
    context.use_certificate_chain_file(certificateFile);
    context.use_private_key_file(keyFile, boost::asio::ssl::context::pem);
    return context;
}

} // namespace

FakeRestRobot::FakeRestRobot() : FakeRestRobot(uint16_t(0)) {}

FakeRestRobot::FakeRestRobot(uint16_t port) : FakeRestRobot(std::optional<boost::asio::ssl::context>(), port) {}

FakeRestRobot::FakeRestRobot(const std::string& certificateFile, const std::string& keyFile)
    : FakeRestRobot(std::optional<boost::asio::ssl::context>(serverContext(certificateFile, keyFile)), 0)
{
}

FakeRestRobot::FakeRestRobot(std::optional<boost::asio::ssl::context> tls, uint16_t port)
    : tls_(std::move(tls)),
      acceptor_(io_, tcp::endpoint(boost::asio::ip::address_v4::loopback(), port)),
      fallback_(reply(404))
{
    // Port 0 lets the system choose, so the real number is known only after binding.
    port_ = acceptor_.local_endpoint().port();
    // The first accept has to be pending before run() starts: an io_context without work returns
    // at once and the thread would end.
    accept();
    thread_ = std::thread([this] { io_.run(); });
}

FakeRestRobot::~FakeRestRobot()
{
    // A pending accept keeps run() from returning, so join() would hang without the stop. A
    // responder must not destroy the robot, since its thread cannot join itself.
    io_.stop();
    thread_.join();
}

std::string FakeRestRobot::baseAddress() const
{
    return tls_ ? "https://127.0.0.1" : "http://127.0.0.1";
}

void FakeRestRobot::accept()
{
    acceptor_.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
        if (error)
            return;
        auto answer = [this](FakeRestRequest&& request) { return this->answer(std::move(request)); };
        auto onClose = [this] { closed(); };
        {
            // Counted before the session starts, so its close cannot come first. With two open and
            // a peak of two, a third makes both 3; one closing leaves 2 and 3.
            std::lock_guard<std::mutex> lock(mutex_);
            mostOpenConnections_ = std::max(mostOpenConnections_, ++openConnections_);
        }
        std::shared_ptr<void> session;
        if (tls_) {
            auto tlsSession = std::make_shared<FakeRestSession<FakeRestTlsStream>>(
                FakeRestTlsStream(FakeRestPlainStream(std::move(socket)), *tls_), answer, onClose);
            tlsSession->start();
            session = tlsSession;
        } else {
            auto plainSession = std::make_shared<FakeRestSession<FakeRestPlainStream>>(
                FakeRestPlainStream(std::move(socket)), answer, onClose);
            plainSession->start();
            session = plainSession;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            sessions_.push_back(std::move(session));
        }
        changed_.notify_all();
        accept();
    });
}

// The responder is copied under the lock and called outside it, so it may itself call on() or
// requests() without deadlock. The request is counted first, so waitForRequests() can return
// before the reply is made.
FakeRestReply FakeRestRobot::answer(FakeRestRequest&& request)
{
    Responder responder;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The whole target must match, query included: a responder for "/a" is not found for
        // "/a?x=1".
        auto it = responders_.find({request.method, request.target});
        responder = it != responders_.end() ? it->second : fallback_;
        ++requestCount_;
        if (recording_)
            requests_.push_back(request);
    }
    changed_.notify_all();
    // An empty responder yields the default reply, a 200 without a body.
    return responder ? responder(request) : FakeRestReply{};
}

void FakeRestRobot::closed()
{
    std::lock_guard<std::mutex> lock(mutex_);
    --openConnections_;
}

void FakeRestRobot::on(const std::string& method, const std::string& target, Responder responder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    responders_[{method, target}] = std::move(responder);
}

void FakeRestRobot::onOther(Responder responder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    fallback_ = std::move(responder);
}

void FakeRestRobot::setRecording(bool recording)
{
    std::lock_guard<std::mutex> lock(mutex_);
    recording_ = recording;
}

std::vector<FakeRestRequest> FakeRestRobot::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::size_t FakeRestRobot::requestCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requestCount_;
}

std::size_t FakeRestRobot::connectionCount() const
{
    // Sessions stay in the list after they close, so this is the total accepted since the start.
    std::lock_guard<std::mutex> lock(mutex_);
    return sessions_.size();
}

std::size_t FakeRestRobot::mostOpenConnections() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return mostOpenConnections_;
}

// Counts from the robot's start, not from this call: after 3 requests, waiting for 3 returns at
// once. False means the time ran out first.
bool FakeRestRobot::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return requestCount_ >= count; });
}

// Bodies are shared: the robot copies a responder for each request, and a
// large body copied twice more would hold its reply back under load.
FakeRestRobot::Responder FakeRestRobot::reply(int status, std::string body, FakeRestHeaders headers)
{
    return [status, body = std::make_shared<const std::string>(std::move(body)),
            headers = std::move(headers)](const FakeRestRequest&) {
        FakeRestReply reply;
        reply.status = status;
        reply.body = *body;
        reply.headers = headers;
        return reply;
    };
}

// The responder returns at once and the session's timer does the waiting, which leaves the robot's
// thread free.
FakeRestRobot::Responder FakeRestRobot::replyAfter(std::chrono::milliseconds delay, int status, std::string body)
{
    return [delay, status, body = std::make_shared<const std::string>(std::move(body))](const FakeRestRequest&) {
        FakeRestReply reply;
        reply.status = status;
        reply.body = *body;
        reply.delay = delay;
        return reply;
    };
}

FakeRestRobot::Responder FakeRestRobot::redirect(int status, std::string location)
{
    return reply(status, {}, {{"Location", std::move(location)}});
}

FakeRestRobot::Responder FakeRestRobot::replyRaw(std::string bytes)
{
    return [bytes = std::move(bytes)](const FakeRestRequest&) {
        FakeRestReply reply;
        reply.raw = bytes;
        reply.close = true;
        return reply;
    };
}

FakeRestRobot::Responder FakeRestRobot::endlessBody(std::optional<uint64_t> announcedLength)
{
    return [announcedLength](const FakeRestRequest&) {
        FakeRestReply reply;
        reply.endless = true;
        reply.announcedLength = announcedLength;
        return reply;
    };
}

// A chunk size of 0 turns pacing off in the session, which then sends the body as an ordinary
// reply.
FakeRestRobot::Responder FakeRestRobot::replyPaced(std::string body, std::size_t chunkBytes,
                                                   std::chrono::milliseconds interval)
{
    return [body = std::make_shared<const std::string>(std::move(body)), chunkBytes,
            interval](const FakeRestRequest&) {
        FakeRestReply reply;
        reply.body = *body;
        reply.paceBytes = chunkBytes;
        reply.pace = interval;
        return reply;
    };
}

FakeRestRobot::Responder FakeRestRobot::never()
{
    return [](const FakeRestRequest&) {
        FakeRestReply reply;
        reply.answer = false;
        return reply;
    };
}

} // namespace pilotdeck::test
