// One TCP connection to a robot: numbers requests, frames and writes them, routes
// each reply to its request and completes every request exactly once. Any thread
// submits; completions run on the IO thread, except those made at submission on a
// closed connection or a full send queue, and the answer to a repeated connect
// (calling thread).
#pragma once

#include "robot_platforms/detail/kairon_pending_requests.h"
#include "robot_platforms/detail/kairon_request_timeout.h"
#include "robot_platforms/detail/kairon_request_context.h"
#include "robot_platforms/detail/kairon_tcp_connection_handler.h"
#include "robot_platforms/detail/kairon_tcp_request.h"
#include "robot_platforms/detail/kairon_tcp_response.h"
#include "robot_platforms/kairon/kairon_error_table.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/system/error_code.hpp>
#include <json/json.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {

class KaironTcpConnection : public KaironTcpTransport {
public:
    using RequestContext = KaironRequestContext;
    using CompletionHandler = KaironCompletionHandler;
    // Called once with the outcome of connect (IO thread), or with value 2 of the
    // kairon category on the calling thread for a repeated connect.
    using ConnectCallback = boost::function<void(const boost::system::error_code&)>;

    static constexpr int defaultTimeoutMs = kaironRequestTimeoutMs;
    // Value of the kairon category for a lost connection, and for a request that
    // finds the send queue full (the robot has stopped reading).
    static constexpr int connectionLostValue = static_cast<int>(kairon::KaironErrorValue::connectionLost);

    KaironTcpConnection();
    // Requests still waiting complete with operation-aborted.
    ~KaironTcpConnection() override;

    // The caller then starts the IO thread (start()).
    void connect(const std::string& host, int port, ConnectCallback callback);
    // Any thread: the time-out of the requests sent after it without one of their own.
    void setRequestTimeout(int timeoutMs);
    void sendRequest(boost::shared_ptr<KaironTcpRequest> request, CompletionHandler handler);
    // Past the time-out the request completes with value 5 of the kairon category,
    // or closes the connection with the protocol error when the peer has sent only
    // bytes of another protocol; if its bytes are still queued then, they are never sent.
    void sendRequest(boost::shared_ptr<KaironTcpRequest> request, int timeoutMs, CompletionHandler handler);
    // Final: every waiting request completes with the error, so does every later one.
    // A later call replaces the error that later requests are told.
    void closeWithError(const boost::system::error_code& error);
    // Any thread. From its return no request is written: later ones complete at
    // once with operation-aborted, queued bytes are dropped, and the requests
    // still waiting complete on the IO thread when the close reaches the socket.
    void disconnect();

    // From the handler, IO thread.
    void handleConnected();
    void dispatchResponse(Json::Value reply);
    void notifyConnectError(const boost::system::error_code& error);

    // 0 not yet connected, 1 connected, 2 closed.
    int connectionState() const;
    uint32_t nextRequestId() const;

private:
    static void complete(RequestContext& context, const boost::system::error_code& error,
                         const boost::shared_ptr<KaironTcpResponse>& response);
    static void completeAll(std::vector<RequestContext>& contexts, const boost::system::error_code& error);
    // Under the lock: queues the frame for the next flush(); false when the transport's queue is full.
    bool queueRequest(RequestContext& context);
    void withdrawQueued(const std::vector<RequestContext>& contexts);
    void startExpiryTimer();
    void onExpiryTimer(const boost::system::error_code& error);
    // A request waiting has passed its deadline.
    bool requestDue() const;

    mutable std::mutex mutex_;
    KaironPendingRequests pending_;
    ConnectCallback connectCallback_;
    bool connectAsked_ = false;
    // The numbers connectionState() reports; closed is final.
    enum class State { connecting = 0, connected = 1, closed = 2 };
    State state_ = State::connecting;
    boost::system::error_code lastError_;
    // The timer is touched on the IO thread only; the deadline it is set to, under mutex_.
    boost::asio::steady_timer expiryTimer_;
    KaironDeadlineClock::time_point armedDeadline_;
    std::atomic<int> requestTimeoutMs_{defaultTimeoutMs};
};

} // namespace vemo::robot_platforms::detail
