/*
 * Moves objects to and from the storage by signed HTTP requests that all pass through send(),
 * which builds the URL, signs and repeats failed transfers. An upload goes either as one PUT or as
 * initiate, parts in order, then completion, with the upload id linking the steps and a table of
 * ETags carried from the parts to the completion. Once an upload id exists, a failed or cancelled
 * upload tries to abort it before returning. The running flag is shared with the cancel slot and
 * looked at between parts.
 */
#include "cloud/ali_oss_manager_service.h"

#include "cloud/oss_part_plan.h"
#include "cloud/oss_reply.h"
#include "cloud/oss_request_signing.h"
#include "cloud/service_lookup.h"
#include "system/util/clocks.h"
#include "system/util/url_path_segment.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/workspace/i_pilot_deck_main.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QThread>

#include <boost/make_shared.hpp>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr const char* formType = "application/x-www-form-urlencoded";
constexpr int attemptsPerRequest = 3;  // the request and two repeats of a failed transfer
// Counted per part. Each failure counted here already stands for a whole send(), so a dead network
// costs up to 5 * 3 = 15 transfers before the first question.
constexpr int attemptsBeforeAsking = 5;
constexpr int initiateAttempts = 5;
constexpr int completeAttempts = 5;
constexpr int shortTimeout = 3;
constexpr int uploadTimeout = 30;
// Also the mark by which send() recognises a download, so another kind of request must not be
// given this same value.
constexpr int downloadTimeout = 600;
constexpr int64_t completionWaitMs = 8000;
constexpr int64_t completionWaitStepMs = 200;
constexpr int64_t abortWindowMs = 3000;
constexpr int64_t abortPauseMs = 500;

// The object key in the URL: each segment percent-encoded, "/" kept. Throws
// std::invalid_argument for a key with control characters.
std::string encodedKey(const std::string& key)
{
    std::string encoded;
    std::size_t start = 0;
    // For "a/b/c" the slashes are found at 1 and 3, giving "a", "b" and "c". After the last slash
    // find() returns npos, and the then oversized length makes substr() take the rest. An empty
    // key passes through once as a single empty segment.
    for (;;) {
        const std::size_t slash = key.find('/', start);
        encoded += system::util::encodePathSegment(key.substr(start, slash - start));
        if (slash == std::string::npos)
            return encoded;
        encoded += '/';
        start = slash + 1;
    }
}

// Authorization and token values as "***": logged header lines carry no secret.
std::string maskedHeader(const std::string& line)
{
    // rfind() with position 0 can match only at the start of the line, so this is a prefix test
    // that does not search further. It is case-sensitive: the names must be spelled as the header
    // lines spell them.
    for (const char* name : {"Authorization:", "x-oss-security-token:"})
        if (line.rfind(name, 0) == 0)
            return std::string(name) + " ***";
    return line;
}

} // namespace

IAliOssManager::~IAliOssManager() = default;

boost::shared_ptr<AliOssManagerService> AliOssManagerService::create(AliOssOptions options)
{
    return boost::make_shared<AliOssManagerService>(std::move(options));
}

AliOssManagerService::AliOssManagerService(AliOssOptions options) : options_(std::move(options))
{
    addProvide(typeid(IAliOssManager));
}

int64_t AliOssManagerService::now() const
{
    // Used for differences only. The waiting loops below end by this clock, so a replaced clock
    // has to advance when the replaced sleep runs, or waitAfterCompletion() would not finish.
    return options_.nowMs ? options_.nowMs() : system::util::steadyClockMilliseconds();
}

void AliOssManagerService::sleep(int64_t ms) const
{
    if (options_.sleepMs)
        options_.sleepMs(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void AliOssManagerService::onCancel_()
{
    // Only lowers the flag. uploadParts() notices it after a part has gone through and does the
    // abort itself, on its own thread.
    uploadRunning_ = false;
}

std::string AliOssManagerService::signRequest(const OssToken& token, const std::string& verb, const std::string& date,
                                              const std::string& contentType, const std::string& subResource) const
{
    // The log gets the masked form, while the signature is computed over the real string. Both are
    // built from the same arguments and must stay in step for the log to be of use.
    logger_.info("string to sign: %s",
                 maskedOssStringToSign(token, verb, date, contentType, subResource).c_str());
    return ossSignature(token.accessKeySecret, ossStringToSign(token, verb, date, contentType, subResource));
}

AliOssManagerService::Reply AliOssManagerService::send(const OssToken& token, const std::string& verb,
                                                       const std::string& contentType, const std::string& subResource,
                                                       const Body& body, int timeoutSeconds, const char* logAs)
{
    // A fresh Reply has code 0 but status -1, so the early returns below fail ok() for every
    // status the callers expect.
    Reply reply;
    const std::size_t schemeEnd = token.endpoint.find("//");
    if (schemeEnd == std::string::npos) {
        logger_.warn("invalid storage endpoint, no scheme");
        return reply;
    }
    std::string key;
    try {
        key = encodedKey(token.filename);
    } catch (const std::invalid_argument&) {
        logger_.warn("invalid object key, control characters");
        return reply;
    }
    const std::string host = token.bucket + "." + token.endpoint.substr(schemeEnd + 2);
    const std::string url = token.endpoint.substr(0, schemeEnd + 2) + host + "/" + key + subResource;

    const CloudSettings settings = settingsOf(options_.cloud);
    CloudHttpOptions http = tlsRequestOptions(options_.cloud);
    http.timeout = timeoutSeconds;
    // Only a download gets the low-speed abort and the larger reply limit, since it alone carries
    // a whole object in the reply body.
    const bool download = timeoutSeconds == downloadTimeout;
    http.lowSpeedAbort = download;
    if (download)
        http.maxReplyBytes = CloudHttpOptions::downloadReplyBytes;
    // Repeats are made here, each with its own date and signature.
    http.maxRetries = 0;
    // With a file set, the payload is the given range of that file and body.text stays empty.
    // Header lines are collected only here, because the ETag of an upload is the only header read
    // from a reply.
    if (!body.file.empty()) {
        http.uploadFromFile = true;
        http.uploadFile = body.file;
        http.uploadOffset = body.offset;
        http.uploadLength = body.length;
        http.responseHeaders = &reply.headerLines;
    }
    // Repeats only when the transfer itself failed. An HTTP error such as 403 arrives with code 0,
    // ends the loop and is left to the caller's ok().
    for (int attempt = 0; attempt < attemptsPerRequest; ++attempt) {
        // Taken once per attempt: the date that is signed and the date that is sent must be the
        // same string, or the storage would refuse the signature.
        const std::string date = ossRequestDate(QDateTime::currentDateTimeUtc());
        std::vector<std::string> headers{"Host: " + host};
        if (!contentType.empty())
            headers.push_back("Content-Type: " + contentType);
        for (std::string& line : ossAuthHeaders(token, date, signRequest(token, verb, date, contentType, subResource)))
            headers.push_back(std::move(line));
        if (logAs != nullptr) {
            logger_.info("%s url: %s", logAs, url.c_str());
            for (const std::string& line : headers)
                logger_.info("%s header: %s", logAs, maskedHeader(line).c_str());
        }
        // Whatever a broken attempt left behind must not mix with the next reply, above all not an
        // old ETag line.
        reply.body.clear();
        reply.headerLines.clear();
        http.attempt = attempt;
        reply.code =
            CloudHttpClient(settings.tls).perform(verb, url, body.text, reply.body, headers, http, &reply.status);
        // A reply past its limit would only come again.
        if (reply.code == 0 || reply.code == CloudHttpClient::replyPastLimit)
            break;
    }
    return reply;
}

std::vector<uint8_t> AliOssManagerService::downloadFile(const OssToken& token)
{
    logger_.info("download file");
    // The result is held in memory twice for a moment, as reply body and as vector. An empty
    // vector stands for a failure and for an empty object alike.
    const Reply reply = send(token, "GET", {}, {}, {}, downloadTimeout, "download");
    if (!reply.ok(200)) {
        logger_.warn("download error. (response code: %ld)", reply.status);
        return {};
    }
    logger_.info("download success. (response code: %ld)", reply.status);
    return std::vector<uint8_t>(reply.body.begin(), reply.body.end());
}

bool AliOssManagerService::putObject(const OssToken& token, const std::string& path, uint64_t offset,
                                     uint64_t length, const std::string& uploadId, int32_t partNumber,
                                     std::string* etag)
{
    // Without an upload id the PUT writes the whole object and the part number is ignored. The
    // same text goes into the URL and the signature, which is why send() takes it as one argument.
    const std::string subResource =
        uploadId.empty() ? std::string() : "?partNumber=" + std::to_string(partNumber) + "&uploadId=" + uploadId;
    const Reply reply = send(token, "PUT", {}, subResource, {{}, path, offset, length}, uploadTimeout, "upload");
    if (!reply.ok(200)) {
        logger_.warn("upload error. (response code: %ld, response: %s)", reply.status, reply.body.c_str());
        return false;
    }
    logger_.info("upload success. (response code: %ld, response: %s)", reply.status, reply.body.c_str());
    // A whole upload is judged by its status alone. A part also needs a non-empty ETag, because
    // the completion document has to name it; a 200 without one counts as a failure and the part
    // is sent again.
    if (etag == nullptr)
        return true;
    *etag = ossETagOf(reply.headerLines);
    return !etag->empty();
}

bool AliOssManagerService::uploadWholeFile(const OssToken& token, const std::string& path, uint64_t size)
{
    return putObject(token, path, 0, size, {}, 0, nullptr);
}

std::string AliOssManagerService::initiateMultipartUpload(const OssToken& token)
{
    // An empty return means failure at any stage: transfer, status, XML or a missing id.
    // uploadFile() relies on this to decide whether to try again.
    const Reply reply = send(token, "POST", formType, "?uploads", {}, shortTimeout, nullptr);
    if (!reply.ok(200)) {
        logger_.warn("failed to initiate a multipart upload, response code: %ld", reply.status);
        return {};
    }
    const OssInitiateReply initiated = readOssInitiateReply(reply.body);
    if (!initiated.xml) {
        logger_.warn("failed to initiate a multipart upload, xml parse error");
        return {};
    }
    if (initiated.uploadId.empty()) {
        logger_.warn("failed to initiate a multipart upload, get upload id failure");
        return {};
    }
    logger_.info("initiate success, upload id: %s", initiated.uploadId.c_str());
    return initiated.uploadId;
}

bool AliOssManagerService::askRetry(const std::string& path)
{
    const auto main = serviceOf<IPilotDeckMain>(contextOf(options_.cloud));
    if (!main) {
        logger_.warn("no main window to ask; the upload is cancelled");
        return false;
    }
    MessageBoxRequest request;
    request.title = tr("Upload file failure").toStdString();
    request.text =
        fileFailureText(tr("failed to upload file, please check the network."), QString::fromStdString(path))
            .toStdString();
    request.yesText = tr("Retry").toStdString();
    request.noText = tr("Cancel").toStdString();
    boost::shared_future<int> answer = main->popUpMessageBox(request);
    // An invalid future means the question was never shown, and waiting on it would be an error.
    if (!answer.valid()) {
        logger_.warn("another question is open; the upload is cancelled");
        return false;
    }
    // On the GUI thread the box needs its event loop to appear.
    if (QCoreApplication::instance() != nullptr && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        // The answer can only arrive through events handled by this very thread, so blocking in
        // get() at once would hang. On other threads the loop is skipped and get() simply blocks.
        while (!answer.is_ready())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    // get() throws when the box goes away without answering, which counts as Cancel.
    try {
        return answer.get() == QMessageBox::Yes;
    } catch (const std::exception&) {
        logger_.warn("the question went unanswered; the upload is cancelled");
        return false;
    }
}

bool AliOssManagerService::uploadParts(const OssToken& token, const std::string& path, uint64_t size,
                                       const std::string& uploadId, PartTable& parts)
{
    // Set before the first part so that a cancel during it is seen. Every way out of this function
    // leaves the flag lowered.
    uploadRunning_ = true;
    for (const OssPart& part : planOssParts(size)) {
        logger_.info("upload part %d, size %llu", part.number, static_cast<unsigned long long>(part.length));
        std::string etag;
        // Failures 1 to 4 repeat silently and the fifth asks. The count is not reset by the
        // answer, so after Retry each further failure of the same part asks again; the next part
        // starts from 0.
        for (int failures = 0; !putObject(token, path, part.offset, part.length, uploadId, part.number, &etag);) {
            logger_.info("upload part %d failure", part.number);
            if (++failures >= attemptsBeforeAsking && !askRetry(path)) {
                uploadRunning_ = false;
                abortMultipartUpload(token, uploadId);
                return false;
            }
        }
        // Recorded only after success, so the table holds just the parts the storage has
        // acknowledged.
        parts[part.number] = etag;
        emit reportUploadStatus(static_cast<long>(size), static_cast<long>(part.remainingAfter));
        // Also reached after the last part, so a cancel that arrives then still discards the
        // upload instead of completing it.
        if (!uploadRunning_) {
            abortWithin3Seconds(token, uploadId);
            return false;
        }
    }
    uploadRunning_ = false;
    return true;
}

bool AliOssManagerService::completeMultipartUpload(const OssToken& token, const std::string& uploadId,
                                                   const PartTable& parts)
{
    // The map iterates in ascending key order, so a gap shows as the first mismatch: with parts 1,
    // 2 and 4 the third entry is compared with 3 and part 3 is reported. A missing tail would not
    // show here; uploadParts() returns true only after the last planned part.
    int32_t expected = 1;
    for (const auto& entry : parts) {
        if (entry.first != expected) {
            logger_.warn("failed to get etag of part %d", expected);
            return false;
        }
        ++expected;
    }
    const Body document{ossCompletionDocument(parts), {}, 0, 0};
    const Reply reply = send(token, "POST", formType, "?uploadId=" + uploadId, document, shortTimeout, nullptr);
    if (!reply.ok(200)) {
        logger_.warn("failed to complete a multipart upload, response code: %ld", reply.status);
        return false;
    }
    // A 200 alone is not enough: the body must be XML too, otherwise the attempt counts as failed
    // and uploadFile() repeats it.
    if (!isXmlDocument(reply.body)) {
        logger_.warn("failed to complete a multipart upload, xml parse error");
        return false;
    }
    return true;
}

bool AliOssManagerService::abortMultipartUpload(const OssToken& token, const std::string& uploadId)
{
    const Reply reply = send(token, "DELETE", formType, "?uploadId=" + uploadId, {}, shortTimeout, nullptr);
    // A successful delete answers 204 without content, not 200.
    if (reply.ok(204)) {
        logger_.warn("success to abort a multipart upload");
        return true;
    }
    logger_.warn("failed to abort a multipart upload, response code: %ld", reply.status);
    return false;
}

void AliOssManagerService::abortWithin3Seconds(const OssToken& token, const std::string& uploadId)
{
    // The time is checked after each failed try and its pause. If every try fails at once, they
    // start at 0, 500, 1000, 1500, 2000 and 2500 ms, and the check at 3000 ms ends it after six.
    // The limit decides whether another try starts; it does not cut one short.
    const int64_t start = now();
    while (!abortMultipartUpload(token, uploadId)) {
        sleep(abortPauseMs);
        if (now() - start >= abortWindowMs)
            return;
    }
}

void AliOssManagerService::waitAfterCompletion()
{
    // About 40 rounds of 200 ms. Events are handled between the sleeps so that a caller on the GUI
    // thread keeps its window alive. Slots may therefore run before uploadFile() has returned.
    const int64_t start = now();
    while (now() - start < completionWaitMs) {
        sleep(completionWaitStepMs);
        QCoreApplication::processEvents();
    }
}

bool AliOssManagerService::uploadFile(const OssToken& token, const std::string& path, bool multipart)
{
    logger_.info("upload file: %s", path.c_str());
    // Opened only to prove it readable and to learn its size; the transfers later open it by path.
    // The parts are planned from this one size, so the file must not change until the upload ends.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const uint64_t size = static_cast<uint64_t>(file.size());
    file.close();
    // A completion without parts can never succeed: an empty file goes whole.
    if (!multipart || size == 0)
        return uploadWholeFile(token, path, size);

    std::string uploadId;
    // Stops at the first non-empty id. Nothing needs aborting when all attempts fail, as no id is
    // known.
    for (int attempt = 0; attempt < initiateAttempts && uploadId.empty(); ++attempt)
        uploadId = initiateMultipartUpload(token);
    if (uploadId.empty())
        return false;
    PartTable parts;
    if (!uploadParts(token, path, size, uploadId, parts))
        return false;
    bool completed = false;
    // Repeats only the completion; the uploaded parts stay on the storage and are not sent again.
    for (int attempt = 0; attempt < completeAttempts && !completed; ++attempt)
        completed = completeMultipartUpload(token, uploadId, parts);
    if (!completed) {
        // Not left open on the storage.
        abortMultipartUpload(token, uploadId);
        return false;
    }
    waitAfterCompletion();
    return true;
}

} // namespace vemo::kairon::pilot_deck
