// One transfer of the HTTP client on its libcurl easy handle: the options, the
// header, body and upload callbacks, the redirects and the result. Owned by
// the thread that runs the transfer (the worker once handed over, or a
// blocking caller); not thread-safe.
#pragma once

#include "system/util/detail/https_reply_body.h"
#include "system/util/http_header_lines.h"
#include "system/util/https_transfer.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vemo::system::util::detail {

class HttpsTransferRecord {
public:
    // The owner is kept alive with the record (the client itself on asynchronous
    // transfers). A reused handle comes from releaseHandle of a record of the same
    // client; without one a new one is made.
    HttpsTransferRecord(HttpsTransfer transfer, const HttpsClientOptions& options, CURLSH* share,
                        boost::shared_ptr<void> owner, CURL* reused = nullptr);
    ~HttpsTransferRecord();
    HttpsTransferRecord(const HttpsTransferRecord&) = delete;
    HttpsTransferRecord& operator=(const HttpsTransferRecord&) = delete;

    // Null when libcurl could not make or set up a handle.
    CURL* easy() const { return easy_; }
    uint32_t requestId() const { return requestId_; }
    const std::string& method() const { return method_; }
    // Without its query, for log lines.
    const std::string& url() const { return url_; }
    const boost::shared_ptr<void>& owner() const { return owner_; }
    // When the transfer's time is up; max(): never, or its clock has not started.
    std::chrono::steady_clock::time_point deadline() const { return deadline_; }
    // From now the transfer's total time-out runs: when it gets its turn on a
    // connection (libcurl's own clock starts there too). Returns the deadline.
    std::chrono::steady_clock::time_point startClock();

    // After libcurl ended a pass with `code`: true when a redirect the transfer
    // allows is to be followed; the handle then aims at it and runs again. Any
    // other redirect is not followed: its reply is the result.
    bool aimAtRedirect(CURLcode code);

    // The outcome of the ended transfer; the body and header lines move out.
    HttpsTransferResult takeResult(CURLcode code);

    // The handle, for another transfer of the same client; the record keeps none.
    // Null when the transfer set options of its own (TLS, names, upload): that
    // handle is cleaned up, so no later transfer inherits them. Out of any multi handle first.
    CURL* releaseHandle();

private:
    // Sets every option a transfer may change; a fresh handle gets the client's own first.
    bool setUp(const HttpsTransfer& transfer, const HttpsClientOptions& options, CURLSH* share, bool fresh);
    template <typename Set>
    static void setUpHandle(const HttpsClientOptions& options, CURLSH* share, Set& set);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user);
    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static std::size_t onUpload(char* data, std::size_t size, std::size_t count, void* user);
    static int onUploadSeek(void* user, curl_off_t offset, int origin);
    // The request's header list, Authorization lines left out once the transfer left its origin.
    bool buildHeaderList();
    bool setUpUpload(const HttpsUpload& upload);
    bool rewindUpload(uint64_t position);
    // See HttpsTransferResult::requestSent.
    bool requestSent() const;
    // Keeps the Content-Length of the header block arriving; a status line starts a block.
    void noteAnnouncedLength(const char* data, std::size_t size);
    // False when the header block just completed announces a body past the limit.
    bool acceptAnnouncedLength();
    // The one line that says why the reply was refused; never its content.
    void refuse(const char* what, unsigned long long size, std::size_t limit);

    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    curl_slist* resolveList_ = nullptr;
    std::vector<std::string> requestHeaders_;
    bool leftOrigin_ = false;
    uint32_t requestId_;
    std::string method_;
    std::string url_;
    bool followRedirects_;
    HttpsRedirects redirectPolicy_;
    bool reusable_;
    bool keepReceived_;
    std::vector<std::string> received_;
    boost::optional<HttpsUpload> upload_;
    std::FILE* uploadFile_ = nullptr;
    uint64_t uploadSent_ = 0;
    bool uploadEnded_ = false;  // the read callback reached the body's end
    uint64_t bodyBytes_;        // of a body of known length
    std::chrono::milliseconds totalTimeout_;  // 0: no bound
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
    int redirects_ = 0;
    CURLcode redirectFailure_ = CURLE_OK;
    HttpHeaderLines headers_;
    std::size_t headerBytes_ = 0;
    bool inHeaderBlock_ = false;           // a status line came, its empty line not yet
    boost::optional<uint64_t> announced_;  // of the header block arriving
    HttpsReplyBody body_;
    bool refused_ = false;  // past a limit: a failure, whatever libcurl says
    boost::shared_ptr<void> owner_;
    const std::atomic<bool>* cancel_;
};

} // namespace vemo::system::util::detail
