// The blocking HTTP(S) client of every cloud request: one object per exchange,
// on its owner's stack, one verb call, then the libcurl code, the HTTP status
// and the body. A thin facade over the SDK's blocking transfers that adds the
// cloud's rules: verbs, time-outs in seconds, immediate retries only when the
// caller asks for the status, TLS with an optional pinned key, a body limit per
// kind of reply, and one log line per request (source "NrvnHttpClient"). One
// thread per object; objects share nothing.
#pragma once

#include "system/util/https_client.h"

#include <boost/optional.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

// Per request, passed by value: the caller's copy never changes.
struct CloudHttpOptions {
    // Tokens, accounts, devices, jobs, catalogue entries: small JSON records.
    static constexpr std::size_t recordReplyBytes = std::size_t(1) << 20;
    // Planned sweep paths: some 25 bytes a point, so about 600,000 points.
    static constexpr std::size_t sweepPathReplyBytes = std::size_t(16) << 20;
    // Packages and stored objects, held in memory whole; a smaller announced length bounds them further.
    static constexpr std::size_t downloadReplyBytes = std::size_t(256) << 20;

    bool useTls = false;        // apply caBundlePath, and with verifyServer the pinned key
    bool verifyServer = false;  // with useTls: pin the public key when one is set
    bool followLocation = false;  // same origin, or any https origin without Authorization
    int connectTimeout = 3;     // seconds
    int timeout = 3;            // seconds, the whole request, every attempt included; 0: none
    int attempt = 0;            // attempts already made; advanced on a retry
    int maxRetries = 2;         // further attempts after a libcurl failure
    bool uploadFromFile = false;
    // The uploaded body, read from uploadOffset on every attempt; sent chunked
    // unless uploadLength gives its size.
    boost::optional<std::string> uploadFile;
    uint64_t uploadOffset = 0;
    boost::optional<uint64_t> uploadLength;
    // Below 100 bytes per second for 5 s ends the transfer (long downloads).
    bool lowSpeedAbort = false;
    // Receives every response header line as it arrived, status lines and line ends included.
    std::vector<std::string>* responseHeaders = nullptr;
    // libcurl "host:port:address" entries: names reached without a lookup.
    std::vector<std::string> resolve;
    // A reply body past this, or past the length it announced, ends the request
    // at the first byte over with CURLE_WRITE_ERROR, without a retry.
    std::size_t maxReplyBytes = recordReplyBytes;
};

struct CloudTlsSettings {
    // Empty: the system's trust store.
    std::string caBundlePath;
    // libcurl's form "sha256//<base64>"; empty: no pin.
    std::string pinnedPublicKey;
};

class CloudHttpClient {
public:
    // libcurl's code for a handle that could not be made.
    static constexpr int initialisationFailed = 2;
    // libcurl's write error: the code of a reply past its limit.
    static constexpr int replyPastLimit = 23;

    explicit CloudHttpClient(CloudTlsSettings tls = {});

    // The libcurl code of the request: 0 when an answer came, whatever its HTTP
    // status (then stored in *status). With status given a failure is retried
    // at once up to maxRetries times while time is left, and ends with
    // *status = -1; a reply past its limit is not retried. The body is
    // appended to response. A "GET" sends no body; a "POST" with uploadFromFile
    // goes out as PUT (the cloud's peers rely on it).
    int perform(const std::string& verb, const std::string& url, const std::string& body, std::string& response,
                const std::vector<std::string>& headers, CloudHttpOptions options, long* status = nullptr);

    int get(const std::string& url, std::string& response, const std::vector<std::string>& headers,
            const CloudHttpOptions& options, long* status = nullptr);
    int post(const std::string& url, const std::string& body, std::string& response,
             const std::vector<std::string>& headers, const CloudHttpOptions& options, long* status = nullptr);
    int patch(const std::string& url, const std::string& body, std::string& response,
              const std::vector<std::string>& headers, const CloudHttpOptions& options, long* status = nullptr);
    int put(const std::string& url, const std::string& body, std::string& response,
            const std::vector<std::string>& headers, const CloudHttpOptions& options, long* status = nullptr);
    int del(const std::string& url, const std::string& body, std::string& response,
            const std::vector<std::string>& headers, const CloudHttpOptions& options, long* status = nullptr);

    // The engine transfer one attempt of the request runs.
    system::util::HttpsTransfer transferOf(const std::string& verb, const std::string& url, const std::string& body,
                                           const std::vector<std::string>& headers,
                                           const CloudHttpOptions& options) const;

private:
    CloudTlsSettings tls_;
    boost::shared_ptr<system::util::HttpsClient<system::util::BlockingTransfersOnly>> engine_;
};

} // namespace vemo::kairon::pilot_deck
