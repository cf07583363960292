// One transfer of the HTTP client (what to send) and its result (what came
// back). The transfer is built by the client's caller on any thread; the result
// on the thread that ran the transfer (the worker, or a blocking caller).
#pragma once

#include <boost/optional.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::system::util {

// What one client applies to all its transfers.
struct HttpsClientOptions {
    // The CA file that peers are verified against; none: the system's trust store.
    boost::optional<std::string> caPath;
    // The longest a transfer waits for a connection; it then fails as timed
    // out. Its own time limit starts only once it has a connection.
    std::chrono::milliseconds queueWait{60000};
    // The most transfers that wait for a connection; one more fails at once
    // (could not connect) with a warning.
    std::size_t queueLength = 10000;
    // A transfer with lowSpeedAbort ends once it has moved fewer than this many
    // bytes per second for the whole window.
    long lowSpeedBytesPerSecond = 100;
    std::chrono::seconds lowSpeedWindow{5};
};

// A request body read from a file: from `offset`, `length` bytes, or to the
// file's end sent with chunked encoding when no length is given. Read again
// from `offset` on every run of a transfer and on every redirect.
struct HttpsUpload {
    std::string path;
    uint64_t offset = 0;
    boost::optional<uint64_t> length;
};

enum class HttpsRedirects {
    sameOrigin,  // only to the same scheme, host and port
    // also to any https origin; Authorization lines are not sent there
    sameOriginOrHttps,
};

struct HttpsTransfer {
    // A reply body, announced or arriving, past `maxBodyBytes` ends the transfer as
    // failed with no body, and so does one past the length it announced; so do
    // header blocks of more than this in all.
    static constexpr std::size_t defaultMaxBodyBytes = std::size_t(16) << 20;
    static constexpr std::size_t maxHeaderBytes = std::size_t(64) << 10;

    uint32_t requestId = 0;                // 0 for a blocking transfer
    std::string method;                    // sent on the request line whatever the body
    std::string url;                       // full URL: http or https only
    std::vector<std::string> headerLines;  // "Name: value", in sending order
    std::vector<uint8_t> body;             // empty: no body and no length
    // Bounds the whole transfer from when it has a connection, connecting and
    // redirects included; 0: no bound.
    std::chrono::milliseconds totalTimeout{0};
    // At most 5 redirects, to where `redirects` allows.
    bool followRedirects = false;
    HttpsRedirects redirects = HttpsRedirects::sameOrigin;
    // Below the client's low speed for its window (100 bytes per second for
    // 5 s unless set) ends the transfer.
    bool lowSpeedAbort = false;
    // Bounds connecting; 0: the client's default of 4.5 s.
    std::chrono::milliseconds connectTimeout{0};
    // Set from any thread while the transfer runs: it ends at libcurl's next
    // progress call (about once a second when idle), failed with
    // CURLE_ABORTED_BY_CALLBACK. Must outlive the transfer; null: no cancel.
    const std::atomic<bool>* cancel = nullptr;
    std::size_t maxBodyBytes = defaultMaxBodyBytes;
    // The body comes from here instead of `body`; sent whatever the method.
    boost::optional<HttpsUpload> upload;
    // This transfer's CA file instead of the client's.
    boost::optional<std::string> caPath;
    // libcurl's pinned-key form "sha256//<base64>"; empty: no pin.
    std::string pinnedPublicKey;
    // Names reached without a lookup, as libcurl's "host:port:address" entries.
    std::vector<std::string> resolve;
    // Keep every header line as it arrived (see HttpsTransferResult::receivedHeaderLines).
    bool keepReceivedHeaderLines = false;
};

enum class HttpsTransferOutcome {
    completed,  // the exchange ended normally, whatever the HTTP status
    failed,     // time-out, refused, TLS, cut reply, too many redirects, reply past its limits
    abandoned,  // never ran to its end: the client stopped first, or no handle could be made
};

struct HttpsTransferResult {
    uint32_t requestId = 0;
    HttpsTransferOutcome outcome = HttpsTransferOutcome::abandoned;
    int curlCode = 0;                      // libcurl's result code, 0 unless failed
    bool refused = false;                  // the reply passed a size limit (curlCode CURLE_WRITE_ERROR)
    int status = 0;                        // numeric status of the last response; 0: none
    std::string statusLine;                // of the last complete header block, no CR LF
    std::vector<std::string> headerLines;  // of every header block, in arrival order
    // With keepReceivedHeaderLines: every line as libcurl handed it over, status
    // lines and line ends included, also those of a failed transfer.
    std::vector<std::string> receivedHeaderLines;
    std::vector<uint8_t> body;
    // The whole request, its header and every byte of its body, was handed to
    // the connection (on the last redirect's pass). A failure after it, an
    // answer timed out, missing or cut off, leaves unknown what the peer did
    // with the request; a failure before it means the peer cannot have acted on it.
    bool requestSent = false;
};

} // namespace vemo::system::util
