/*
 * Follows each request on one TCP connection from submission to a single completion. sendRequest
 * stores it in pending_ and queues its bytes at once, or holds it until handleConnected when the
 * connection is still being made. A reply, the expiry timer, a full send queue or a close then
 * takes it out under mutex_, and whoever took it runs its handler. That removal is why a request
 * cannot complete twice. mutex_ guards the table, state, last error and armed deadline, and is
 * released before handlers run, so a handler may submit again.
 */
#include "robot_platforms/detail/kairon_tcp_connection.h"

#include "robot_platforms/detail/kairon_request_ids.h"
#include "robot_platforms/detail/kairon_wire_format.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "system/util/guarded_call.h"
#include "system/util/logger.h"

#include <boost/asio/error.hpp>
#include <boost/make_shared.hpp>

#include <chrono>
#include <utility>

namespace vemo::robot_platforms::detail {
namespace {

using boost::system::error_code;

// Being the largest time point, it compares later than any real deadline, so the first request
// after an idle period arms the timer without a special case.
constexpr KaironDeadlineClock::time_point noDeadline = KaironDeadlineClock::time_point::max();

const system::util::Logger& tcpConnectionLogger()
{
    static const system::util::Logger instance("vemo.robot_platforms.detail.KaironTcpConnection");
    return instance;
}

} // namespace

KaironTcpConnection::KaironTcpConnection()
    : pending_(firstRequestId()), expiryTimer_(ioService()), armedDeadline_(noDeadline)
{
}

KaironTcpConnection::~KaironTcpConnection()
{
    std::vector<RequestContext> waiting;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting = pending_.takeAll();
    }
    // Handlers still waiting are told operation_aborted, after the lock is released, while the
    // members are still alive.
    completeAll(waiting, boost::asio::error::operation_aborted);
}

void KaironTcpConnection::connect(const std::string& host, int port, ConnectCallback callback)
{
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Nothing here resets connectAsked_, so a second connect is answered with alreadyConnected
        // even when the first attempt failed. The callback is stored before the transport starts,
        // because the outcome may be reported from another thread.
        if (!connectAsked_) {
            connectAsked_ = true;
            connectCallback_ = std::move(callback);
            lock.unlock();
            KaironTcpTransport::connect(host, port);
            return;
        }
    }
    if (callback)
        system::util::guardedCall(tcpConnectionLogger(), "Connect callback",
                                  [&] { callback(kairon::kaironError(kairon::KaironErrorValue::alreadyConnected)); });
}

void KaironTcpConnection::setRequestTimeout(int timeoutMs) { requestTimeoutMs_ = timeoutMs; }

void KaironTcpConnection::sendRequest(boost::shared_ptr<KaironTcpRequest> request, CompletionHandler handler)
{
    sendRequest(std::move(request), requestTimeoutMs_, std::move(handler));
}

void KaironTcpConnection::sendRequest(boost::shared_ptr<KaironTcpRequest> request, int timeoutMs,
                                      CompletionHandler handler)
{
    RequestContext context;
    context.request = std::move(request);
    context.submittedAt = KaironDeadlineClock::now();
    // The time runs from submission, not from sending. With 5000 ms and a connection that takes
    // 2000 ms, a held request has 3000 ms left for its reply.
    context.deadline = context.submittedAt + std::chrono::milliseconds(timeoutMs);
    context.handler = std::move(handler);

    std::unique_lock<std::mutex> lock(mutex_);
    if (state_ == State::closed) {
        const error_code error = lastError_;
        lock.unlock();
        complete(context, error, boost::make_shared<KaironTcpResponse>());
        return;
    }
    // Copied now because the next line moves the context into the table.
    const KaironDeadlineClock::time_point deadline = context.deadline;
    const uint32_t id = pending_.add(std::move(context), state_ == State::connecting);
    // Queued under the lock: ids reach the wire in order. Written after it: a reply
    // that comes back before the write call returns is dispatched without waiting.
    const bool queued = state_ == State::connected;
    if (queued && !queueRequest(*pending_.find(id))) {
        // Taken out before unlocking, so that neither the timer nor a close can complete it as
        // well.
        boost::optional<RequestContext> refused = pending_.take(id);
        lock.unlock();
        complete(*refused, kairon::kaironError(connectionLostValue), boost::make_shared<KaironTcpResponse>());
        return;
    }
    // If the timer is armed for 3 s from now, a request due in 5 s leaves it alone and one due in
    // 1 s moves it forward.
    const bool rearm = deadline < armedDeadline_;
    if (rearm)
        armedDeadline_ = deadline;
    lock.unlock();
    if (queued)
        flush();
    if (rearm)
        onIoThread([](KaironTcpTransport& self) { static_cast<KaironTcpConnection&>(self).startExpiryTimer(); });
}

bool KaironTcpConnection::queueRequest(RequestContext& context)
{
    std::vector<char> frame = encodeRequestFrame(*context.request, context.id);
    const std::size_t size = frame.size();
    const SendResult sent = enqueue(std::move(frame));
    if (!sent.accepted) {
        tcpConnectionLogger().warn("Send queue full, the robot is not reading: request id %08x (%zu bytes) not sent", context.id,
                      size);
        return false;
    }
    // A ticket of 0 marks a request that was never queued; the withdrawing code tests for that.
    context.sendTicket = sent.ticket;
    // Bodies may carry credentials or configuration: only their shape is logged.
    tcpConnectionLogger().debug("Sending request: command \"%s\", request id %08x, %zu bytes", context.request->command.c_str(),
                   context.id, size);
    return true;
}

// Under the lock: requests that completed before their bytes started out are never sent.
void KaironTcpConnection::withdrawQueued(const std::vector<RequestContext>& contexts)
{
    for (const RequestContext& context : contexts) {
        if (context.sendTicket != 0)
            withdraw(context.sendTicket);
    }
}

void KaironTcpConnection::handleConnected()
{
    ConnectCallback callback;
    error_code outcome(0, boost::system::system_category());
    std::vector<RequestContext> refused;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ == State::closed) {
            outcome = lastError_;  // closed while the connection was being made; closed stays final
        } else {
            // Held requests are queued before state_ becomes connected, within one lock, so a new
            // submission cannot overtake them.
            for (uint32_t id : pending_.takeHeld()) {
                if (!queueRequest(*pending_.find(id)))
                    refused.push_back(std::move(*pending_.take(id)));
            }
            state_ = State::connected;
        }
        callback = connectCallback_;
    }
    flush();
    if (callback)
        system::util::guardedCall(tcpConnectionLogger(), "Connect callback", [&] { callback(outcome); });
    completeAll(refused, kairon::kaironError(connectionLostValue));
}

void KaironTcpConnection::notifyConnectError(const error_code& error)
{
    ConnectCallback callback;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        callback = connectCallback_;
    }
    if (callback)
        system::util::guardedCall(tcpConnectionLogger(), "Connect callback", [&] { callback(error); });
}

void KaironTcpConnection::dispatchResponse(Json::Value reply)
{
    boost::shared_ptr<KaironTcpResponse> response = decodeReply(std::move(reply));
    const boost::optional<int> errorValue = response ? replyErrorValue(response->result) : boost::none;
    // The request stays pending after an unreadable reply and ends by timeout or close.
    if (!errorValue) {
        tcpConnectionLogger().warn("Received illegal response: %s", "<not a reply: request_id or result missing or unreadable>");
        return;
    }
    boost::optional<RequestContext> context;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        context = pending_.take(response->request_id);
        if (context && context->sendTicket != 0)
            withdraw(context->sendTicket);  // answered before it was sent: a robot guessing ids
    }
    // A reply that arrives after its request timed out ends here, as the timer has already removed
    // the entry.
    if (!context) {
        tcpConnectionLogger().warn("Request context with request id %08x not found, the raw response is: %s",
                      response->request_id, "<omitted>");
        return;
    }
    context->response = response;
    complete(*context, kairon::kaironError(*errorValue), response);
}

void KaironTcpConnection::closeWithError(const error_code& error)
{
    std::vector<RequestContext> waiting;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The latest reason is what later submissions are told.
        lastError_ = error;
        state_ = State::closed;
        waiting = pending_.takeAll();
        withdrawQueued(waiting);
        armedDeadline_ = noDeadline;
    }
    // A pending wait would keep the IO thread running after the socket is gone.
    onIoThread([](KaironTcpTransport& self) { static_cast<KaironTcpConnection&>(self).expiryTimer_.cancel(); });
    completeAll(waiting, error);
}

void KaironTcpConnection::disconnect()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::closed) {
            // The transport closes the socket on the IO thread, maybe much later:
            // nothing may go out meanwhile, or the robot would act on a request
            // whose caller is told it failed.
            state_ = State::closed;
            lastError_ = boost::asio::error::operation_aborted;
            // Only the bytes are withdrawn. The entries stay in pending_ for closeWithError or the
            // destructor to complete.
            for (uint64_t ticket : pending_.sendTickets())
                withdraw(ticket);
        }
    }
    close();
}

int KaironTcpConnection::connectionState() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(state_);
}

uint32_t KaironTcpConnection::nextRequestId() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.nextId();
}

void KaironTcpConnection::complete(RequestContext& context, const error_code& error,
                                   const boost::shared_ptr<KaironTcpResponse>& response)
{
    if (context.handler)
        system::util::guardedCall(tcpConnectionLogger(), "Completion handler", [&] { context.handler(error, context.request, response); });
}

void KaironTcpConnection::completeAll(std::vector<RequestContext>& contexts, const error_code& error)
{
    // Handlers get a non-null response even on failure, and all of them share this one object.
    const auto empty = boost::make_shared<KaironTcpResponse>();
    for (RequestContext& context : contexts)
        complete(context, error, empty);
}

// IO thread: sets the timer to the deadline last recorded.
void KaironTcpConnection::startExpiryTimer()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == State::closed || armedDeadline_ == noDeadline)
        return;
    // Setting a new expiry cancels the previous wait, whose handler then sees operation_aborted
    // and returns.
    expiryTimer_.expires_at(armedDeadline_);
    // A weak pointer keeps a pending wait from prolonging the connection's life.
    boost::weak_ptr<KaironTcpTransport> weak = weak_from_this();
    expiryTimer_.async_wait([weak](const error_code& error) {
        if (auto self = weak.lock())
            static_cast<KaironTcpConnection&>(*self).onExpiryTimer(error);
    });
}

void KaironTcpConnection::onExpiryTimer(const error_code& error)
{
    if (error == boost::asio::error::operation_aborted)
        return;
    // Only another protocol's bytes in a request's time: that request is told so, as every other.
    if (requestDue() && handler().refuseAtTimeOut(*this))
        return;
    std::vector<RequestContext> expired;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ == State::closed)
            return;
        expired = pending_.takeExpired(KaironDeadlineClock::now());
        withdrawQueued(expired);
        // With requests due at 1 s and 4 s, the firing at 1 s takes the first and arms for 4 s.
        // With none left, it falls back to noDeadline.
        armedDeadline_ = pending_.earliestDeadline().value_or(noDeadline);
    }
    startExpiryTimer();
    completeAll(expired, kairon::kaironError(kairon::KaironErrorValue::requestTimeOut));
}

bool KaironTcpConnection::requestDue() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const boost::optional<KaironDeadlineClock::time_point> earliest = pending_.earliestDeadline();
    // The test of earliest must precede the dereference, since an empty table has no deadline.
    return state_ != State::closed && earliest && *earliest <= KaironDeadlineClock::now();
}

} // namespace vemo::robot_platforms::detail
