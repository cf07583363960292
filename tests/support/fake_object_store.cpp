/*
 * Plays an object store over HTTPS, holding objects and open multipart uploads in memory. A
 * request first has its signature checked, then goes to the test's script if one is set, and
 * reaches the storage rules when the script gives no reply. The setters and getters share the
 * changing state with the request handler, so both sides take mutex_; the bucket and the
 * credentials are read without it and must not change after construction.
 */
#include "support/fake_object_store.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <utility>

namespace pilotdeck::test {
namespace {

// Four characters for each three bytes begun: a 20-byte SHA-1 digest gives 4 * 7 = 28.
// EVP_EncodeBlock adds a zero byte, which lands on the string's own terminator.
std::string base64(const unsigned char* bytes, int length)
{
    std::string out(4 * ((length + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]), bytes, length);
    return out;
}

// The query's value of one parameter ("uploadId=U1&…").
std::string parameter(const std::string& query, const std::string& name)
{
    // A match counts at the start or after "&" or "?", so looking for "Id" does not stop inside
    // "uploadId=". An absent parameter gives an empty string.
    const std::string marker = name + "=";
    std::size_t at = query.find(marker);
    while (at != std::string::npos && at != 0 && query[at - 1] != '&' && query[at - 1] != '?')
        at = query.find(marker, at + 1);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + marker.size();
    // For the last parameter find gives npos, and npos - start is still more than what is left, so
    // substr runs to the end.
    return query.substr(start, query.find('&', start) - start);
}

FakeRestReply xmlReply(int status, const std::string& body)
{
    FakeRestReply reply;
    reply.status = status;
    reply.body = body;
    reply.headers = {{"Content-Type", "application/xml"}};
    return reply;
}

} // namespace

FakeObjectStore::FakeObjectStore(std::string bucket, std::string accessKeyId, std::string secret,
                                 std::string securityToken)
    : bucket_(std::move(bucket)), accessKeyId_(std::move(accessKeyId)), secret_(std::move(secret)),
      securityToken_(std::move(securityToken))
{
    // The handler holds this, so the store must stay at its place in memory while the server can
    // call it.
    server_.onOther([this](const FakeRestRequest& request) { return answer(request); });
}

std::string FakeObjectStore::endpoint() const
{
    return "https://oss.test:" + std::to_string(server_.port());
}

std::string FakeObjectStore::resolveEntry() const
{
    // Host, port and address in the form curl's resolve option takes. The bucket stands in the
    // host name, so a request's path holds the key alone.
    return bucket_ + ".oss.test:" + std::to_string(server_.port()) + ":127.0.0.1";
}

void FakeObjectStore::setScript(Script script)
{
    std::lock_guard<std::mutex> lock(mutex_);
    script_ = std::move(script);
}

void FakeObjectStore::setKeepingBytes(bool keep)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Acts on bodies that arrive later; what is already stored stays, and putObject keeps its
    // bytes either way.
    keepBytes_ = keep;
}

void FakeObjectStore::putObject(const std::string& key, std::string bytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    objects_[key] = std::move(bytes);
}

void FakeObjectStore::setETagName(std::string name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    etagName_ = std::move(name);
}

std::optional<std::string> FakeObjectStore::object(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = objects_.find(key);
    // Returns a copy, so the caller can read it after the lock is gone. An object taken while
    // bytes were not kept comes back as an empty string, not as nullopt.
    return found == objects_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::size_t FakeObjectStore::signatureFailures() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return signatureFailures_;
}

std::uint64_t FakeObjectStore::bytesReceived() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return bytesReceived_;
}

// The MD5 of the bytes as 32 upper-case hex digits, without the quotes that the answers put round
// it.
std::string FakeObjectStore::etagOf(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", digest[i]);
        hex += pair;
    }
    return hex;
}

std::string FakeObjectStore::keyOf(const std::string& target)
{
    // Drops the leading slash and the query: "/logs/a%20b?uploads" has its "?" at 11, so 10
    // characters from 1 on leave "logs/a%20b", which the loop decodes to "logs/a b".
    const std::string path = target.substr(1, target.find('?') == std::string::npos ? std::string::npos
                                                                                     : target.find('?') - 1);
    std::string key;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Decodes only when two characters follow the "%"; a shorter tail is copied as it stands.
        if (path[i] == '%' && i + 2 < path.size()) {
            key += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            key += path[i];
        }
    }
    return key;
}

bool FakeObjectStore::signatureMatches(const FakeRestRequest& request) const
{
    const auto date = request.header("Date");
    const auto token = request.header("x-oss-security-token");
    const auto authorization = request.header("Authorization");
    if (!date || !token || !authorization || *token != securityToken_)
        return false;
    const std::size_t query = request.target.find('?');
    // Rebuilds the text the client signed. The empty second line is the place of Content-MD5, so a
    // signature made with one does not match. The key goes in decoded but the query exactly as
    // sent, such as "?partNumber=2&uploadId=upload-1", so the client must sign its parameters in
    // the order it sends them.
    const std::string canonical = request.method + "\n\n" + request.header("Content-Type").value_or("") + "\n" +
                                  *date + "\nx-oss-security-token:" + *token + "\n/" + bucket_ + "/" +
                                  keyOf(request.target) +
                                  (query == std::string::npos ? std::string() : request.target.substr(query));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), secret_.data(), static_cast<int>(secret_.size()),
         reinterpret_cast<const unsigned char*>(canonical.data()), canonical.size(), digest, &length);
    // The whole header is compared, so a wrong key id fails just as a wrong digest does.
    return *authorization == "OSS " + accessKeyId_ + ":" + base64(digest, static_cast<int>(length));
}

FakeRestReply FakeObjectStore::answer(const FakeRestRequest& request)
{
    // Worked out before the lock is taken, as it reads nothing that the setters change.
    const bool signedRight = signatureMatches(request);
    Script script;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counts refused requests too, and bodies that are not kept.
        bytesReceived_ += request.body.size();
        if (!signedRight)
            ++signatureFailures_;
        // Copied so that it runs without the lock: a script may then call setScript or putObject,
        // which would deadlock on a mutex_ already held.
        script = script_;
    }
    if (!signedRight)
        return xmlReply(403, "<Error><Code>SignatureDoesNotMatch</Code></Error>");
    // A script sees correctly signed requests alone; returning nullopt lets the storage answer as
    // usual.
    if (script)
        if (std::optional<FakeRestReply> scripted = script(request))
            return *scripted;
    const std::size_t query = request.target.find('?');
    return storageAnswer(request, keyOf(request.target),
                         query == std::string::npos ? std::string() : request.target.substr(query));
}

// The order of the branches matters. Starting an upload and putting a whole object are told by
// their exact query and come first; past the upload lookup, what is left concerns an open upload.
FakeRestReply FakeObjectStore::storageAnswer(const FakeRestRequest& request, const std::string& key,
                                             const std::string& query)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string uploadId = parameter(query, "uploadId");
    if (request.method == "POST" && query == "?uploads") {
        const std::string id = "upload-" + std::to_string(nextUpload_++);
        // Makes the upload known with no parts yet; without this entry its first part would get
        // 404.
        uploads_[id];
        return xmlReply(200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<InitiateMultipartUploadResult><Bucket>" +
                                 bucket_ + "</Bucket><Key>" + key + "</Key><UploadId>" + id +
                                 "</UploadId></InitiateMultipartUploadResult>");
    }
    if (request.method == "PUT" && query.empty()) {
        // The ETag below comes from the body received, so it is right even when an empty string is
        // stored in its place.
        objects_[key] = keepBytes_ ? request.body : std::string();
        FakeRestReply reply;
        reply.headers = {{etagName_, "\"" + etagOf(request.body) + "\""}};
        return reply;
    }
    // Without an uploadId the lookup misses, since ids begin with "upload-". A GET is then a plain
    // download; other requests, such as a part for an upload already ended, get 404.
    const auto upload = uploads_.find(uploadId);
    if (upload == uploads_.end()) {
        if (request.method != "GET" || objects_.count(key) == 0)
            return xmlReply(404, "<Error><Code>NoSuchKey</Code></Error>");
        FakeRestReply reply;
        reply.body = objects_[key];
        return reply;
    }
    if (request.method == "PUT") {
        // Stored by part number, so a part sent again replaces the earlier one rather than adding
        // to it.
        upload->second[std::stoi(parameter(query, "partNumber"))] = keepBytes_ ? request.body : std::string();
        FakeRestReply reply;
        reply.headers = {{etagName_, "\"" + etagOf(request.body) + "\""}};
        return reply;
    }
    if (request.method == "POST") {
        // Refused without closing the upload, so parts can still be sent and the completion tried
        // again.
        if (upload->second.empty())
            return xmlReply(400, "<Error><Code>InvalidRequest</Code></Error>");
        std::string whole;
        // Joins the parts held here; the list in the request's body is not consulted.
        for (const auto& part : upload->second)
            whole += part.second;
        objects_[key] = std::move(whole);
        // Last use of the iterator, which erase invalidates. The id is now unknown, so a second
        // completion gets 404.
        uploads_.erase(upload);
        return xmlReply(200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CompleteMultipartUploadResult><Key>" + key +
                                 "</Key></CompleteMultipartUploadResult>");
    }
    // Aborts the upload: its parts go, while an object already stored under the key stays.
    if (request.method == "DELETE") {
        uploads_.erase(upload);
        FakeRestReply reply;
        reply.status = 204;
        return reply;
    }
    // Reached by the remaining methods on an open upload, such as a GET that names its id.
    return xmlReply(400, "<Error><Code>InvalidRequest</Code></Error>");
}

} // namespace pilotdeck::test
