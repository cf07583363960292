// The REST robot client's connection: carries its requests to the robot's
// address and port over the HTTP client, numbers the asynchronous ones and
// completes each exactly once. Any thread issues requests; completions run on
// the connection's worker thread, one at a time, with no lock held, except the
// immediate ones listed at asyncRequest (calling thread). A handler must not
// wait for another request of the same connection.
#pragma once

#include "robot_platforms/detail/kairon_https_connection_handler.h"
#include "robot_platforms/detail/kairon_https_request.h"
#include "robot_platforms/detail/kairon_https_response.h"
#include "robot_platforms/kairon/kairon_error_table.h"
#include "system/util/https_client.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/system/error_code.hpp>
#include <boost/unordered_map.hpp>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

namespace vemo::robot_platforms::detail {

// Called once: value 0 of the kairon category with the reply (any HTTP status),
// or value 8 when no complete reply arrived (refused, timed out, cut off, TLS
// refused, dropped at stop, queued past the client's queue wait or length) or
// the reply passed its limits (the request's maxReplyBytes, the length it
// announced, 64 KiB of header fields); the response then holds whatever had
// arrived, never a body past the limit.
using KaironHttpsCompletionHandler =
    boost::function<void(const boost::system::error_code&, const KaironHttpsRequest&, const KaironHttpsResponse&)>;

class KaironHttpsConnection : public system::util::HttpsClient<KaironHttpsConnectionHandler> {
public:
    using CompletionHandler = KaironHttpsCompletionHandler;

    // The error value of every request that got no complete reply.
    static constexpr int transportErrorValue = static_cast<int>(kairon::KaironErrorValue::connectionFail);

    KaironHttpsConnection();
    // Robots' certificates are verified against this CA file instead of the system's store.
    explicit KaironHttpsConnection(const std::string& caPath);
    // The CA file and the limits of the queue for a connection.
    explicit KaironHttpsConnection(const system::util::HttpsClientOptions& options);

    // Takes an optional "http://" or "https://", a host name or IP address and
    // an optional ":port"; a port above 0 is added as ":port" (then the address
    // must carry none). False, and no server, for anything else: requests then
    // complete with value 8 and reach nobody. Before start and any request.
    bool setServer(const std::string& baseAddress, int32_t port);

    // Returns at once; the handler runs later on the worker thread. It runs on
    // the calling thread before this returns, with value 8, when nothing can be
    // sent: no valid server, a url not starting with "/", a stopped connection,
    // or no libcurl handle. Requests issued before start wait for it.
    void asyncRequest(boost::shared_ptr<KaironHttpsRequest> request, CompletionHandler handler, bool followRedirects);

    // On the calling thread, started or not; the request's own time limit is
    // replaced by `timeout`. Null when no complete reply arrived; any HTTP
    // status is a reply, so callers judge response->status.
    boost::shared_ptr<KaironHttpsResponse> syncRequest(const boost::shared_ptr<KaironHttpsRequest>& request,
                                                      std::chrono::milliseconds timeout, bool followRedirects,
                                                      bool lowSpeedAbort);

    // From the completion hook, worker thread.
    void dispatchCompleted(system::util::HttpsTransferResult&& result);

    // The id the next asynchronous request gets (ids never go on the wire).
    uint32_t nextRequestId() const;

private:
    struct Context {
        uint32_t id = 0;
        boost::shared_ptr<KaironHttpsRequest> request;
        boost::shared_ptr<KaironHttpsResponse> response;
        CompletionHandler handler;
    };

    // The transfer of a request, or none without a valid server or target. Under contextMutex_.
    boost::optional<system::util::HttpsTransfer> transferFor(const KaironHttpsRequest& request) const;
    boost::optional<Context> takeContext(uint32_t id);
    static void complete(const Context& context, const boost::system::error_code& error);

    mutable std::mutex contextMutex_;  // taken before the HTTP client's own lock
    uint32_t nextRequestId_;
    boost::unordered_map<uint32_t, Context> contexts_;
    std::string baseAddress_;  // empty: no valid server
    int32_t port_ = 0;
};

boost::shared_ptr<KaironHttpsConnection> makeKaironHttpsConnection();
boost::shared_ptr<KaironHttpsConnection> makeKaironHttpsConnection(const std::string& caPath);
boost::shared_ptr<KaironHttpsConnection> makeKaironHttpsConnection(const system::util::HttpsClientOptions& options);

} // namespace vemo::robot_platforms::detail
