/*
 * The verb methods all forward to perform(), which loops over attempts: transferOf() turns the
 * options into an engine transfer, capToDeadline() trims its time-outs to the time left, and the
 * engine runs it while the caller waits. The retry count lives in perform()'s own copy of the
 * options. Body and header lines are appended to the caller's objects, so these must outlive the
 * call.
 */
#include "cloud/cloud_http_client.h"

#include "system/util/loggable_url.h"
#include "system/util/logger.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

using system::util::HttpsTransfer;
using system::util::HttpsTransferOutcome;

const system::util::Logger& logger()
{
    // Built on first use; the language lets only one thread initialise a local static.
    static const system::util::Logger instance("NrvnHttpClient");
    return instance;
}

// A retry gets only what is left of the request's time.
void capToDeadline(HttpsTransfer& transfer, std::chrono::steady_clock::time_point deadline)
{
    const auto now = std::chrono::steady_clock::now();
    // Rounded up and held at 1 ms or more, because a total of 0 would mean no limit: 0.4 ms left
    // gives 1 ms, and so does a deadline already past.
    const auto left =
        std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - now), std::chrono::milliseconds(1));
    // With a 3 s limit and a first attempt that failed after 2.2 s, the retry gets 800 ms for both
    // total and connect. An unlimited request must not come here: its total of 0 would win this
    // min().
    transfer.totalTimeout = std::min(transfer.totalTimeout, left);
    // 0 would be the engine's default, which may be longer.
    if (transfer.connectTimeout.count() == 0 || transfer.connectTimeout > left)
        transfer.connectTimeout = left;
}

} // namespace

// The engine is made once per client, so the attempts of a request run on the same one.
CloudHttpClient::CloudHttpClient(CloudTlsSettings tls)
    : tls_(std::move(tls)),
      engine_(boost::make_shared<system::util::HttpsClient<system::util::BlockingTransfersOnly>>())
{
}

// Sends nothing and changes no member. perform() calls it anew for each attempt, as the previous
// transfer was moved into the engine.
HttpsTransfer CloudHttpClient::transferOf(const std::string& verb, const std::string& url, const std::string& body,
                                          const std::vector<std::string>& headers,
                                          const CloudHttpOptions& options) const
{
    HttpsTransfer transfer;
    // A GET ignores uploadFromFile as well as body. For the other verbs the upload takes
    // precedence and body is not sent.
    const bool upload = verb != "GET" && options.uploadFromFile;
    // libcurl's upload mode sends PUT unless told otherwise; the cloud's peers expect exactly that.
    transfer.method = upload && verb == "POST" ? "PUT" : verb;
    transfer.url = url;
    transfer.headerLines = headers;
    if (upload)
        transfer.upload = system::util::HttpsUpload{options.uploadFile.value_or(std::string()), options.uploadOffset,
                                                     options.uploadLength};
    else if (verb != "GET")
        transfer.body.assign(body.begin(), body.end());
    transfer.connectTimeout = std::chrono::seconds(options.connectTimeout);
    transfer.totalTimeout = std::chrono::seconds(options.timeout);
    transfer.lowSpeedAbort = options.lowSpeedAbort;
    transfer.followRedirects = options.followLocation;
    transfer.redirects = system::util::HttpsRedirects::sameOriginOrHttps;
    transfer.keepReceivedHeaderLines = options.responseHeaders != nullptr;
    transfer.resolve = options.resolve;
    transfer.maxBodyBytes = options.maxReplyBytes;
    if (options.useTls) {
        if (!tls_.caBundlePath.empty())
            transfer.caPath = tls_.caBundlePath;
        if (options.verifyServer)
            transfer.pinnedPublicKey = tls_.pinnedPublicKey;
    }
    return transfer;
}

int CloudHttpClient::perform(const std::string& verb, const std::string& url, const std::string& body,
                             std::string& response, const std::vector<std::string>& headers, CloudHttpOptions options,
                             long* status)
{
    const bool bounded = options.timeout > 0;
    // Fixed before the first attempt, so retries use up the same time. With timeout 0 this is
    // merely the start time, and bounded keeps it from being applied.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout);
    for (;;) {
        HttpsTransfer transfer = transferOf(verb, url, body, headers, options);
        if (bounded)
            capToDeadline(transfer, deadline);
        system::util::HttpsTransferResult result = engine_->perform(std::move(transfer));
        // Leaves before *status is written or a line is logged, so callers should preset their
        // status to something that is not a success.
        if (result.outcome == HttpsTransferOutcome::abandoned)
            return initialisationFailed;
        // Lines of failed attempts stay in the list: a retry clears the body but not these.
        if (options.responseHeaders != nullptr)
            options.responseHeaders->insert(options.responseHeaders->end(), result.receivedHeaderLines.begin(),
                                            result.receivedHeaderLines.end());
        response.append(result.body.begin(), result.body.end());
        const int code = result.curlCode;
        // Without a status pointer a failure is neither retried nor warned about; it goes straight
        // to the final log line.
        if (status != nullptr) {
            if (code == 0) {
                *status = result.status;
            } else {
                logger().warn("http request (%d) failure, curl code: %d", options.attempt, code);
                // A reply past its limit would only come again.
                const bool timeLeft = !bounded || std::chrono::steady_clock::now() < deadline;
                // Counts from the caller's attempt: starting at 0 with maxRetries 2, at most three
                // transfers run.
                if (options.attempt < options.maxRetries && !result.refused && timeLeft) {
                    ++options.attempt;
                    // Drops the partial body of the failed attempt, which would otherwise precede
                    // the new reply. Text the caller had in response beforehand goes with it.
                    response.clear();
                    continue;
                }
                *status = -1;
            }
        }
        // Logs the libcurl code of the last attempt, not the HTTP status: a 404 shows as result:0.
        logger().info("%s %s result:%d", verb.c_str(), system::util::loggableUrl(url).c_str(), code);
        return code;
    }
}

int CloudHttpClient::get(const std::string& url, std::string& response, const std::vector<std::string>& headers,
                         const CloudHttpOptions& options, long* status)
{
    return perform("GET", url, std::string(), response, headers, options, status);
}

int CloudHttpClient::post(const std::string& url, const std::string& body, std::string& response,
                          const std::vector<std::string>& headers, const CloudHttpOptions& options, long* status)
{
    return perform("POST", url, body, response, headers, options, status);
}

int CloudHttpClient::patch(const std::string& url, const std::string& body, std::string& response,
                           const std::vector<std::string>& headers, const CloudHttpOptions& options, long* status)
{
    return perform("PATCH", url, body, response, headers, options, status);
}

// With uploadFromFile this sends the same request as post() does, since both go out as PUT.
int CloudHttpClient::put(const std::string& url, const std::string& body, std::string& response,
                         const std::vector<std::string>& headers, const CloudHttpOptions& options, long* status)
{
    return perform("PUT", url, body, response, headers, options, status);
}

int CloudHttpClient::del(const std::string& url, const std::string& body, std::string& response,
                         const std::vector<std::string>& headers, const CloudHttpOptions& options, long* status)
{
    return perform("DELETE", url, body, response, headers, options, status);
}

} // namespace vemo::kairon::pilot_deck
