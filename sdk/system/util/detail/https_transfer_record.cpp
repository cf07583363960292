/*
 * Carries one HTTP request through libcurl, from its options to its result. The constructor
 * prepares the easy handle; while it runs, libcurl calls the static callbacks with the record as
 * user pointer, and these collect header lines and a bounded body or read the upload file. After
 * each pass aimAtRedirect either points the same handle at the next URL or returns false, and
 * takeResult then gathers the outcome. releaseHandle comes after takeResult, which still asks the
 * handle for the status and byte counts. The record must stay alive while the handle runs, since
 * libcurl holds pointers into it.
 */
#include "system/util/detail/https_transfer_record.h"

#include "system/util/loggable_url.h"
#include "system/util/logger.h"
#include "system/util/text_transform.h"

#include <boost/optional.hpp>

#include <algorithm>
#include <sys/types.h>
#include <utility>

namespace vemo::system::util::detail {
namespace {

// Five redirects are followed; a sixth that would be allowed ends the transfer with
// CURLE_TOO_MANY_REDIRECTS.
constexpr int maxRedirects = 5;
constexpr long receiveBufferBytes = 512 * 1024;  // large bodies (maps) arrive in few callbacks
// Stands in when the transfer gives no connect time-out above zero.
constexpr long connectTimeoutMs = 4500;
constexpr long dnsCacheSeconds = 600;
// Host text from outside must never reach file, ftp, smb and the like.
constexpr const char* allowedProtocols = "http,https";

const Logger& logger()
{
    static const Logger instance("vemo.system.util.HttpsClient");
    return instance;
}

// Compared as plain text, so both sides must come from originOf: it lower-cases scheme and host
// and fills in the default port. Host "Example" without a port over http then equals "example"
// with port 80.
struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
    bool operator==(const Origin& other) const
    {
        return scheme == other.scheme && host == other.host && port == other.port;
    }
};

// libcurl allocates the text, so it is copied and given back with curl_free. None when the URL
// lacks the part.
boost::optional<std::string> urlPart(CURLU* url, CURLUPart part, unsigned int flags)
{
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK)
        return boost::none;
    std::string copy(text);
    curl_free(text);
    return copy;
}

// None for a null text, a URL that does not parse or a missing part; aimAtRedirect then does not
// follow the redirect.
boost::optional<Origin> originOf(const char* text)
{
    if (text == nullptr)
        return boost::none;
    CURLU* url = curl_url();
    if (url == nullptr)
        return boost::none;
    boost::optional<Origin> origin;
    if (curl_url_set(url, CURLUPART_URL, text, CURLU_DEFAULT_SCHEME) == CURLUE_OK) {
        auto scheme = urlPart(url, CURLUPART_SCHEME, 0);
        auto host = urlPart(url, CURLUPART_HOST, 0);
        // With this flag libcurl names the scheme's own port when the URL has none, 443 for https,
        // so a written and an implied port compare equal.
        auto port = urlPart(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
        if (scheme && host && port)
            origin = Origin{toLower(*scheme), toLower(*host), *port};
    }
    curl_url_cleanup(url);
    return origin;
}

} // namespace

// An upload of unknown length leaves bodyBytes_ at 0; requestSent then goes by uploadEnded_
// instead. The cancel flag is held as a bare pointer and must outlive the transfer.
HttpsTransferRecord::HttpsTransferRecord(HttpsTransfer transfer, const HttpsClientOptions& options, CURLSH* share,
                                         boost::shared_ptr<void> owner, CURL* reused)
    : requestId_(transfer.requestId),
      method_(transfer.method),
      url_(loggableUrl(transfer.url)),
      followRedirects_(transfer.followRedirects),
      redirectPolicy_(transfer.redirects),
      reusable_(!transfer.upload && !transfer.caPath && transfer.pinnedPublicKey.empty() && transfer.resolve.empty()),
      keepReceived_(transfer.keepReceivedHeaderLines),
      upload_(transfer.upload),
      bodyBytes_(transfer.upload ? transfer.upload->length.value_or(0) : transfer.body.size()),
      totalTimeout_(transfer.totalTimeout),
      body_(transfer.maxBodyBytes),
      owner_(std::move(owner)),
      cancel_(transfer.cancel)
{
    // A reused handle already carries the client-wide options, so only a new one gets them in
    // setUp.
    easy_ = reused != nullptr ? reused : curl_easy_init();
    // A handle that could not be set up completely is dropped, a reused one too: running it could
    // send a request with options missing. easy() is null from then on.
    if (easy_ != nullptr && !setUp(transfer, options, share, reused == nullptr)) {
        curl_easy_cleanup(easy_);
        easy_ = nullptr;
    }
}

std::chrono::steady_clock::time_point HttpsTransferRecord::startClock()
{
    // A total time-out of zero leaves the deadline at max(), which aimAtRedirect reads as no
    // bound.
    if (totalTimeout_.count() > 0)
        deadline_ = std::chrono::steady_clock::now() + totalTimeout_;
    return deadline_;
}

HttpsTransferRecord::~HttpsTransferRecord()
{
    // The handle goes first, because it still refers to the two lists, which libcurl does not
    // copy, and to this record.
    if (easy_ != nullptr)
        curl_easy_cleanup(easy_);
    curl_slist_free_all(headerList_);
    curl_slist_free_all(resolveList_);
    if (uploadFile_ != nullptr)
        std::fclose(uploadFile_);
}

// What every transfer of a client sets alike: once per handle, which keeps it between transfers.
template <typename Set>
void HttpsTransferRecord::setUpHandle(const HttpsClientOptions& options, CURLSH* share, Set& set)
{
    set(CURLOPT_PROTOCOLS_STR, allowedProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, allowedProtocols);
    // Without a scheme libcurl would guess one from the host name ("ftp.x" => ftp).
    set(CURLOPT_DEFAULT_PROTOCOL, "http");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    // The client's CA file; a transfer with its own sets the same option later in setUp and so
    // replaces it.
    if (options.caPath)
        set(CURLOPT_CAINFO, options.caPath->c_str());
    // Redirects are followed here, after an origin check, never by libcurl.
    set(CURLOPT_FOLLOWLOCATION, 0L);
    if (share != nullptr) {
        set(CURLOPT_SHARE, share);
        set(CURLOPT_DNS_CACHE_TIMEOUT, dnsCacheSeconds);
    }
    set(CURLOPT_BUFFERSIZE, receiveBufferBytes);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_HEADERFUNCTION, &HttpsTransferRecord::onHeader);
    set(CURLOPT_WRITEFUNCTION, &HttpsTransferRecord::onBody);
    set(CURLOPT_XFERINFOFUNCTION, &HttpsTransferRecord::onProgress);
}

bool HttpsTransferRecord::setUp(const HttpsTransfer& transfer, const HttpsClientOptions& options, CURLSH* share,
                                bool fresh)
{
    // After the first failure the remaining options are skipped and the result stays false.
    bool ok = true;
    // Every option that takes a long gets one: the arguments travel through varargs.
    auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy_, option, value) == CURLE_OK; };
    if (fresh)
        setUpHandle(options, share, set);
    set(CURLOPT_CONNECTTIMEOUT_MS,
        transfer.connectTimeout.count() > 0 ? static_cast<long>(transfer.connectTimeout.count()) : connectTimeoutMs);
    // Progress calls only for a transfer that can be cancelled.
    set(CURLOPT_NOPROGRESS, cancel_ != nullptr ? 0L : 1L);
    set(CURLOPT_XFERINFODATA, this);
    set(CURLOPT_LOW_SPEED_LIMIT, transfer.lowSpeedAbort ? options.lowSpeedBytesPerSecond : 0L);
    set(CURLOPT_LOW_SPEED_TIME, transfer.lowSpeedAbort ? static_cast<long>(options.lowSpeedWindow.count()) : 0L);
    set(CURLOPT_CUSTOMREQUEST, transfer.method.c_str());
    set(CURLOPT_URL, transfer.url.c_str());
    // Kept for the record's lifetime, because buildHeaderList needs the lines again when a
    // redirect leaves the origin.
    requestHeaders_ = transfer.headerLines;
    ok = ok && buildHeaderList();
    if (transfer.caPath)
        set(CURLOPT_CAINFO, transfer.caPath->c_str());
    if (!transfer.pinnedPublicKey.empty())
        set(CURLOPT_PINNEDPUBLICKEY, transfer.pinnedPublicKey.c_str());
    for (const std::string& entry : transfer.resolve) {
        // A failed append returns null but leaves the old list intact. Keeping the old head lets
        // the destructor free it.
        curl_slist* list = curl_slist_append(resolveList_, entry.c_str());
        ok = ok && list != nullptr;
        resolveList_ = list != nullptr ? list : resolveList_;
    }
    if (resolveList_ != nullptr)
        set(CURLOPT_RESOLVE, resolveList_);
    // This only chooses how a body is sent; the method name stays the one given to
    // CURLOPT_CUSTOMREQUEST above. An upload wins over body bytes. For those the size is set
    // before CURLOPT_COPYPOSTFIELDS, which copies that many bytes; without it the copy would end
    // at the first zero byte.
    if (upload_) {
        ok = ok && setUpUpload(*upload_);
    } else if (!transfer.body.empty()) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
        set(CURLOPT_COPYPOSTFIELDS, reinterpret_cast<const char*>(transfer.body.data()));
    } else {
        set(CURLOPT_HTTPGET, 1L);  // a handle that sent a body before sends none now
    }
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.totalTimeout.count()));
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEDATA, this);
    return ok;
}

// Runs in setUp and again when a redirect first leaves the origin. The handle points at the freed
// list until the new one is set at the end, so no transfer may be running on it meanwhile.
bool HttpsTransferRecord::buildHeaderList()
{
    curl_slist_free_all(headerList_);
    headerList_ = nullptr;
    bool ok = true;
    auto append = [&](const std::string& line) {
        curl_slist* list = curl_slist_append(headerList_, line.c_str());
        ok = ok && list != nullptr;
        headerList_ = list != nullptr ? list : headerList_;
    };
    // "authorization:" is 14 characters long, hence the cut; lower-casing it catches every mix of
    // capitals, and a shorter line simply does not match.
    for (const std::string& line : requestHeaders_) {
        // A bearer token must not travel to a host it was not meant for.
        if (leftOrigin_ && toLower(line.substr(0, 14)) == "authorization:")
            continue;
        append(line);
    }
    // An empty Expect header: libcurl never announces "100-continue" and waits for it.
    append("Expect:");
    return ok && curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_) == CURLE_OK;
}

bool HttpsTransferRecord::setUpUpload(const HttpsUpload& upload)
{
    // A file that cannot be read fails the transfer from the read callback.
    uploadFile_ = std::fopen(upload.path.c_str(), "rb");
    // A file that opened but cannot be moved to its start offset fails the set-up here, before
    // anything is sent.
    bool ok = uploadFile_ == nullptr || rewindUpload(0);
    auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy_, option, value) == CURLE_OK; };
    set(CURLOPT_UPLOAD, 1L);
    set(CURLOPT_READFUNCTION, &HttpsTransferRecord::onUpload);
    set(CURLOPT_READDATA, this);
    set(CURLOPT_SEEKFUNCTION, &HttpsTransferRecord::onUploadSeek);
    set(CURLOPT_SEEKDATA, this);
    // Unknown size: libcurl sends the body chunked.
    set(CURLOPT_INFILESIZE_LARGE, upload.length ? static_cast<curl_off_t>(*upload.length) : curl_off_t(-1));
    return ok;
}

// Positions count from the start of the upload, not of the file: with an offset of 1000, position
// 200 reads on at file byte 1200. A position past the known length is refused, because the
// subtraction in onUpload would wrap around; one equal to the length is fine and leaves nothing to
// send.
bool HttpsTransferRecord::rewindUpload(uint64_t position)
{
    if (uploadFile_ == nullptr || (upload_->length && position > *upload_->length))
        return false;
    uploadSent_ = position;
    uploadEnded_ = false;
    return fseeko(uploadFile_, static_cast<off_t>(upload_->offset + position), SEEK_SET) == 0;
}

std::size_t HttpsTransferRecord::onUpload(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* record = static_cast<HttpsTransferRecord*>(user);
    if (record->uploadFile_ == nullptr)
        return CURL_READFUNC_ABORT;
    // With a known length, no more than what is left of it is read: at 900 of 1000 bytes sent, a
    // larger buffer gets 100, and the next call gets 0 even if the file goes on.
    std::size_t wanted = size * count;
    if (record->upload_->length)
        wanted = static_cast<std::size_t>(
            std::min<uint64_t>(wanted, *record->upload_->length - record->uploadSent_));
    const std::size_t n = wanted > 0 ? std::fread(data, 1, wanted, record->uploadFile_) : 0;
    // A short read alone is just the end of the file; only a read error aborts.
    if (n < wanted && std::ferror(record->uploadFile_))
        return CURL_READFUNC_ABORT;
    record->uploadSent_ += n;
    // Returning zero tells libcurl that the body is complete. requestSent relies on this mark when
    // the length is unknown.
    record->uploadEnded_ = n == 0;
    return n;
}

// libcurl calls this when it has to send the body again. Only positions from the start are served;
// for others it is told that seeking is not possible, which leaves it free to find another way,
// while a failed seek ends the transfer.
int HttpsTransferRecord::onUploadSeek(void* user, curl_off_t offset, int origin)
{
    auto* record = static_cast<HttpsTransferRecord*>(user);
    if (origin != SEEK_SET || offset < 0)
        return CURL_SEEKFUNC_CANTSEEK;
    return record->rewindUpload(static_cast<uint64_t>(offset)) ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

// Returning less than was handed over makes libcurl end the transfer at once.
std::size_t HttpsTransferRecord::onHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    const std::size_t n = size * count;
    auto* record = static_cast<HttpsTransferRecord*>(user);
    // Never reset between passes, so the header lines of all redirects and of the final reply
    // share one limit.
    record->headerBytes_ += n;
    if (record->headerBytes_ > HttpsTransfer::maxHeaderBytes) {
        record->refuse("reply header", record->headerBytes_, HttpsTransfer::maxHeaderBytes);
        return 0;
    }
    record->headers_.add(data, n);
    record->noteAnnouncedLength(data, n);
    if (record->keepReceived_)
        record->received_.emplace_back(data, n);
    // libcurl hands over one header line per call; a line that begins with its own line end is the
    // empty one closing the block. Only then is the announced length acted on.
    const bool blockEnds = n > 0 && (data[0] == '\r' || data[0] == '\n');
    if (!blockEnds || !record->inHeaderBlock_)
        return n;
    record->inHeaderBlock_ = false;
    return record->acceptAnnouncedLength() ? n : 0;
}

std::size_t HttpsTransferRecord::onBody(char* data, std::size_t size, std::size_t count, void* user)
{
    const std::size_t n = size * count;
    auto* record = static_cast<HttpsTransferRecord*>(user);
    // Both are read before the append, since a refused append clears the body and resets its
    // bound. With 900 bytes held and a limit of 1000, another 200 are logged as 1100 of 1000.
    const std::size_t before = record->body_.size();
    const std::size_t limit = record->body_.limit();
    if (record->body_.append(data, n))
        return n;
    record->refuse("reply body", static_cast<unsigned long long>(before) + n, limit);
    return 0;
}

// Read here rather than from libcurl, which forgets the length of a chunked
// reply: such a body still ends at the length its header announced. Chunked
// trailers come after the block and announce nothing.
void HttpsTransferRecord::noteAnnouncedLength(const char* data, std::size_t size)
{
    // The data has no terminating zero, so the size is checked before five bytes are read. A new
    // status line drops the length noted for the block before it.
    if (size >= 5 && std::string(data, 5) == "HTTP/") {
        inHeaderBlock_ = true;
        announced_.reset();
    } else if (inHeaderBlock_) {
        if (const auto length = contentLengthOf(data, size))
            announced_ = length;
    }
}

bool HttpsTransferRecord::acceptAnnouncedLength()
{
    // Without an announced length the reply goes on, and append alone holds it to the limit. With
    // one, the bound shrinks to it: after 300 announced bytes, byte 301 is refused.
    if (!announced_ || body_.expect(*announced_))
        return true;
    refuse("announced reply body", static_cast<unsigned long long>(*announced_), body_.limit());
    return false;
}

void HttpsTransferRecord::refuse(const char* what, unsigned long long size, std::size_t limit)
{
    refused_ = true;
    // Frees the memory at once; takeResult then returns an empty body with CURLE_WRITE_ERROR.
    body_.clear();
    logger().warn("%s %s: %s of %llu bytes is past its limit of %zu bytes; the transfer ends", method_.c_str(),
                  url_.c_str(), what, size, limit);
}

int HttpsTransferRecord::onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // Progress calls are switched on only when cancel_ is set, so it needs no null check here. A
    // nonzero return makes libcurl abort the transfer.
    return static_cast<HttpsTransferRecord*>(user)->cancel_->load() ? 1 : 0;
}

// False has two meanings. With redirectFailure_ untouched, the reply in hand is the result; with
// it set, takeResult turns the pass into a failure although libcurl reported success.
bool HttpsTransferRecord::aimAtRedirect(CURLcode code)
{
    char* location = nullptr;
    // As libcurl follows nothing itself, it reports here the absolute URL it would have gone to,
    // or null when the reply is no redirect.
    if (code != CURLE_OK || !followRedirects_ ||
        curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || location == nullptr)
        return false;
    char* effective = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &effective);
    const auto from = originOf(effective);
    const auto to = originOf(location);
    // A reply could otherwise send the request, body and all, to any host.
    if (!from || !to) {
        logger().warn("%s %s: redirect to another host not followed", method_.c_str(), url_.c_str());
        return false;
    }
    // A step from http to https on the same host counts as another origin, since scheme and port
    // differ, and so needs the sameOriginOrHttps policy.
    const bool sameOrigin = *from == *to;
    if (!sameOrigin && !(redirectPolicy_ == HttpsRedirects::sameOriginOrHttps && to->scheme == "https")) {
        logger().warn("%s %s: redirect to another host not followed", method_.c_str(), url_.c_str());
        return false;
    }
    // Checked after the origin, so a redirect that is not allowed anyway still yields its reply
    // instead of this failure.
    if (redirects_ >= maxRedirects) {
        redirectFailure_ = CURLE_TOO_MANY_REDIRECTS;
        return false;
    }
    if (deadline_ != std::chrono::steady_clock::time_point::max()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
        // libcurl's clock starts anew with each pass, so the next one gets only what is left: 3000
        // ms when 7000 of 10000 are used. Zero must not reach the option, where it means no
        // time-out.
        if (left.count() <= 0) {
            redirectFailure_ = CURLE_OPERATION_TIMEDOUT;
            return false;
        }
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    }
    const std::string next(location);  // libcurl's text lives only until the next option
    if (curl_easy_setopt(easy_, CURLOPT_URL, next.c_str()) != CURLE_OK) {
        redirectFailure_ = CURLE_URL_MALFORMAT;
        return false;
    }
    // Once set, the mark stays: a later redirect back to the first origin does not bring the
    // Authorization lines back. The list therefore needs rebuilding only once.
    if (!sameOrigin && !leftOrigin_) {
        leftOrigin_ = true;
        if (!buildHeaderList()) {
            redirectFailure_ = CURLE_OUT_OF_MEMORY;
            return false;
        }
    }
    // The next pass sends the upload from its beginning. Body bytes need no such step, as libcurl
    // holds its own copy.
    if (upload_ && !rewindUpload(0)) {
        redirectFailure_ = CURLE_READ_ERROR;
        return false;
    }
    ++redirects_;
    body_.clear();  // the redirect's own body is not the answer
    return true;
}

CURL* HttpsTransferRecord::releaseHandle()
{
    // Cleared first, so the destructor leaves alone a handle that now belongs to the caller.
    CURL* easy = easy_;
    easy_ = nullptr;
    if (easy != nullptr && !reusable_) {
        curl_easy_cleanup(easy);
        return nullptr;
    }
    // The callback pointers still name this record, so the handle must not run again before
    // another record has set it up.
    if (easy != nullptr)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);  // the list goes with the record
    return easy;
}

HttpsTransferResult HttpsTransferRecord::takeResult(CURLcode code)
{
    // A redirect failure only replaces a success, so an error from libcurl itself is kept. A
    // refusal overrides both.
    if (code == CURLE_OK)
        code = redirectFailure_;
    if (refused_)
        code = CURLE_WRITE_ERROR;
    HttpsTransferResult result;
    result.requestId = requestId_;
    result.refused = refused_;
    result.outcome = code == CURLE_OK ? HttpsTransferOutcome::completed : HttpsTransferOutcome::failed;
    result.curlCode = static_cast<int>(code);
    // Stays 0 when there is no handle or no reply came.
    long status = 0;
    if (easy_ != nullptr && curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK)
        result.status = static_cast<int>(status);
    result.statusLine = headers_.statusLine();
    result.headerLines = headers_.takeLines();
    result.receivedHeaderLines = std::move(received_);
    result.body = body_.take();
    result.requestSent = requestSent();
    return result;
}

// libcurl counts what it wrote to the connection: the request line and header
// (with any body sent along) as the request size, every body byte as uploaded.
bool HttpsTransferRecord::requestSent() const
{
    long requestBytes = 0;
    if (easy_ == nullptr || curl_easy_getinfo(easy_, CURLINFO_REQUEST_SIZE, &requestBytes) != CURLE_OK ||
        requestBytes <= 0)
        return false;
    // A chunked body's length is known only when its read reaches the end.
    if (upload_ && !upload_->length)
        return uploadEnded_;
    // With a body of 500 bytes, 499 uploaded is not yet sent. A request without a body needs 0 and
    // passes once its header bytes are counted.
    curl_off_t bodyBytes = 0;
    return curl_easy_getinfo(easy_, CURLINFO_SIZE_UPLOAD_T, &bodyBytes) == CURLE_OK &&
           static_cast<uint64_t>(bodyBytes) >= bodyBytes_;
}

} // namespace vemo::system::util::detail
