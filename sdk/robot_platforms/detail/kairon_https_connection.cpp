/*
 * Matches each asynchronous transfer with the handler waiting for it. asyncRequest stores a
 * context under a fresh id and starts the transfer in the same locked section; the finished result
 * comes back through dispatchCompleted, which removes the context by that id and runs its handler.
 * Blocking requests share the server address and transferFor but use neither ids nor contexts:
 * syncRequest performs the transfer itself and returns the reply. contextMutex_ guards the
 * address, the id counter and the contexts, and is released before a handler runs.
 */
#include "robot_platforms/detail/kairon_https_connection.h"

#include "robot_platforms/detail/kairon_request_ids.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "system/util/guarded_call.h"
#include "system/util/http_base_address.h"
#include "system/util/http_header_lines.h"
#include "system/util/logger.h"

#include <boost/make_shared.hpp>

#include <utility>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using boost::system::error_code;
using system::util::HttpsTransfer;
using system::util::HttpsTransferOutcome;
using system::util::HttpsTransferResult;

const system::util::Logger& httpsConnectionLogger()
{
    static const system::util::Logger instance("vemo.robot_platforms.detail.KaironHttpsConnection");
    return instance;
}

// Moves the status line and body out of the result, so anything that logs them must run before
// this call.
void fillResponse(KaironHttpsResponse& response, HttpsTransferResult& result)
{
    response.status = result.status;
    response.statusLine = std::move(result.statusLine);
    response.headers = system::util::headerMapOf(result.headerLines);
    response.body = std::move(result.body);
}

system::util::HttpsClientOptions optionsWithCa(const std::string& caPath)
{
    system::util::HttpsClientOptions options;
    options.caPath = caPath;
    return options;
}

} // namespace

KaironHttpsConnection::KaironHttpsConnection() : nextRequestId_(firstRequestId()) {}

KaironHttpsConnection::KaironHttpsConnection(const std::string& caPath)
    : KaironHttpsConnection(optionsWithCa(caPath))
{
}

KaironHttpsConnection::KaironHttpsConnection(const system::util::HttpsClientOptions& options)
    : HttpsClient(options), nextRequestId_(firstRequestId())
{
}

bool KaironHttpsConnection::setServer(const std::string& baseAddress, int32_t port)
{
    const auto address = system::util::parseHttpBaseAddress(baseAddress);
    const bool valid = address && !(address->port && port > 0);
    if (!valid)
        httpsConnectionLogger().warn("Server address refused: \"%s\", port %d", baseAddress.c_str(), port);
    // Address and port change under one lock, so a transfer never combines an old address with a
    // new port. A refused address also clears an earlier valid one.
    std::lock_guard<std::mutex> lock(contextMutex_);
    baseAddress_ = valid ? baseAddress : std::string();
    port_ = valid ? port : 0;
    return valid;
}

boost::optional<HttpsTransfer> KaironHttpsConnection::transferFor(const KaironHttpsRequest& request) const
{
    // A target not starting with "/" could turn the host into user info ("@other").
    if (baseAddress_.empty() || request.url.empty() || request.url[0] != '/')
        return boost::none;
    HttpsTransfer transfer;
    transfer.method = request.method;
    transfer.url = baseAddress_ + (port_ > 0 ? ":" + std::to_string(port_) : std::string()) + request.url;
    for (const auto& header : request.headers)
        transfer.headerLines.push_back(header.first + ": " + header.second);
    transfer.body = request.body;
    transfer.totalTimeout = request.totalTimeout;
    transfer.maxBodyBytes = request.maxReplyBytes;
    transfer.lowSpeedAbort = true;
    return transfer;
}

void KaironHttpsConnection::asyncRequest(boost::shared_ptr<KaironHttpsRequest> request, CompletionHandler handler,
                                         bool followRedirects)
{
    // The response exists from the start, so the handler gets a valid one, with status 0 and no
    // body, even when nothing was sent.
    Context context{0, std::move(request), boost::make_shared<KaironHttpsResponse>(), std::move(handler)};
    {
        std::lock_guard<std::mutex> lock(contextMutex_);
        boost::optional<HttpsTransfer> transfer = transferFor(*context.request);
        if (transfer) {
            // After a wrap, an id still waiting keeps its request.
            while (contexts_.count(nextRequestId_) != 0)
                ++nextRequestId_;
            // The counter wraps from 4294967295 to 0; if 0 and 1 are still waiting then, the loop
            // above stops at 2, this request gets 2 and the counter moves to 3.
            context.id = nextRequestId_++;
            transfer->requestId = context.id;
            transfer->followRedirects = followRedirects;
            auto stored = contexts_.emplace(context.id, std::move(context)).first;
            // Still under the lock, so the worker cannot deliver before the context is stored.
            if (startTransfer(std::move(*transfer)))
                return;
            // The transfer was not accepted, so the context moves back here and its entry goes,
            // leaving the call below as the request's one completion.
            context = std::move(stored->second);
            contexts_.erase(stored);
        }
    }
    httpsConnectionLogger().warn("%s %s not sent", context.request->method.c_str(), context.request->url.c_str());
    // Runs after the lock is released: a handler that issues another request would otherwise block
    // on contextMutex_, still held by this same thread.
    complete(context, kairon::kaironError(transportErrorValue));
}

boost::shared_ptr<KaironHttpsResponse> KaironHttpsConnection::syncRequest(
    const boost::shared_ptr<KaironHttpsRequest>& request, std::chrono::milliseconds timeout, bool followRedirects,
    bool lowSpeedAbort)
{
    const auto startedAt = std::chrono::steady_clock::now();
    const char* method = request->method.c_str();
    const char* url = request->url.c_str();
    httpsConnectionLogger().debug("Sync requesting: [%s] %s", method, url);
    boost::optional<HttpsTransfer> transfer;
    {
        // Held only while the address is read; the transfer runs unlocked, so a slow reply does
        // not keep other requests waiting for this mutex.
        std::lock_guard<std::mutex> lock(contextMutex_);
        transfer = transferFor(*request);
    }
    if (!transfer) {
        httpsConnectionLogger().warn("%s %s not sent", method, url);
        return nullptr;
    }
    // Header values may one day carry credentials: names only.
    int index = 0;
    for (const auto& header : request->headers)
        httpsConnectionLogger().debug("    Headers[%d] %s", index++, header.first.c_str());
    httpsConnectionLogger().debug("    Body: %zu bytes", request->body.size());
    // These three replace what transferFor filled in; the request's maxReplyBytes still applies.
    transfer->totalTimeout = timeout;
    transfer->followRedirects = followRedirects;
    transfer->lowSpeedAbort = lowSpeedAbort;
    HttpsTransferResult result = perform(std::move(*transfer));
    if (result.outcome == HttpsTransferOutcome::abandoned) {
        httpsConnectionLogger().warn("%s %s failed, create curl handle error", method, url);
        return nullptr;
    }
    if (result.outcome == HttpsTransferOutcome::failed) {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startedAt);
        httpsConnectionLogger().warn("%s %s failed, time:%d, result:%d", method, url, static_cast<int>(elapsed.count()),
                      result.curlCode);
        return nullptr;
    }
    auto response = boost::make_shared<KaironHttpsResponse>();
    fillResponse(*response, result);
    return response;
}

void KaironHttpsConnection::dispatchCompleted(HttpsTransferResult&& result)
{
    // Taking the context out before its handler runs means a second result with the same id finds
    // nothing and is only logged.
    boost::optional<Context> context = takeContext(result.requestId);
    if (!context) {
        // Bodies may carry configurations: the status line and the size only.
        httpsConnectionLogger().warn("Request context with request id %08x not found, the response is: \n%s (%zu bytes)",
                      result.requestId, result.statusLine.c_str(), result.body.size());
        return;
    }
    // A 404 is a completed transfer and gives value 0; failed and abandoned ones both give
    // transportErrorValue, with the response still filled from the result.
    const bool completed = result.outcome == HttpsTransferOutcome::completed;
    fillResponse(*context->response, result);
    complete(*context, kairon::kaironError(completed ? 0 : transportErrorValue));
}

uint32_t KaironHttpsConnection::nextRequestId() const
{
    std::lock_guard<std::mutex> lock(contextMutex_);
    return nextRequestId_;
}

boost::optional<KaironHttpsConnection::Context> KaironHttpsConnection::takeContext(uint32_t id)
{
    std::lock_guard<std::mutex> lock(contextMutex_);
    auto it = contexts_.find(id);
    if (it == contexts_.end())
        return boost::none;
    Context context = std::move(it->second);
    contexts_.erase(it);
    return context;
}

void KaironHttpsConnection::complete(const Context& context, const error_code& error)
{
    system::util::guardedCall(httpsConnectionLogger(), "Completion handler", [&] {
        // Calling an empty boost::function throws, so a request without a handler simply ends
        // here.
        if (context.handler)
            context.handler(error, *context.request, *context.response);
    });
}

boost::shared_ptr<KaironHttpsConnection> makeKaironHttpsConnection()
{
    return boost::make_shared<KaironHttpsConnection>();
}

boost::shared_ptr<KaironHttpsConnection> makeKaironHttpsConnection(const std::string& caPath)
{
    return boost::make_shared<KaironHttpsConnection>(caPath);
}

boost::shared_ptr<KaironHttpsConnection> makeKaironHttpsConnection(const system::util::HttpsClientOptions& options)
{
    return boost::make_shared<KaironHttpsConnection>(options);
}

} // namespace vemo::robot_platforms::detail
