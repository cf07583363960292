// A stand-in object store for the storage client's tests and benchmarks: the
// fake REST server over TLS serving one bucket's host ("<bucket>.oss.test"),
// which clients reach through a resolve entry. It checks every request's
// header signature with its own copy of the secret (403 on a mismatch) and
// then answers like the storage: initiate with an upload id, parts with their
// ETag, completion, abort with 204, whole-object PUT and GET. A script may
// answer a request in its place. Any thread; the script runs on the server's.
#pragma once

#include "support/fake_rest_robot.h"
#include "support/test_certificate.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pilotdeck::test {

class FakeObjectStore {
public:
    // Consulted after the signature check; none: the storage's own answer.
    using Script = std::function<std::optional<FakeRestReply>(const FakeRestRequest& request)>;

    FakeObjectStore(std::string bucket, std::string accessKeyId, std::string secret, std::string securityToken);

    // "https://oss.test:<port>"; the bucket host is "<bucket>.oss.test:<port>".
    std::string endpoint() const;
    // The client's resolve entry for the bucket host.
    std::string resolveEntry() const;
    std::string caFile() const { return certificate_.caFile(); }
    FakeRestRobot& server() { return server_; }
    const FakeRestRobot& server() const { return server_; }

    void setScript(Script script);
    // Off: part and object bytes are counted, not kept (long benchmark runs).
    void setKeepingBytes(bool keep);
    void putObject(const std::string& key, std::string bytes);
    // The name the ETag header is sent under ("ETag" by default).
    void setETagName(std::string name);

    // The stored object (after a whole PUT or a completion); none when absent.
    std::optional<std::string> object(const std::string& key) const;
    std::size_t signatureFailures() const;
    std::uint64_t bytesReceived() const;

    // The ETag the store gives these bytes (their MD5 in hexadecimal).
    static std::string etagOf(const std::string& bytes);
    // The canonical resource's key: the path without its "/" and percent-decoded.
    static std::string keyOf(const std::string& target);

private:
    FakeRestReply answer(const FakeRestRequest& request);
    bool signatureMatches(const FakeRestRequest& request) const;
    FakeRestReply storageAnswer(const FakeRestRequest& request, const std::string& key, const std::string& query);

    const std::string bucket_;
    const std::string accessKeyId_;
    const std::string secret_;
    const std::string securityToken_;
    TestCertificate certificate_{{"DNS:*.oss.test", "DNS:oss.test"}};
    FakeRestRobot server_{certificate_.certificateFile(), certificate_.keyFile()};

    mutable std::mutex mutex_;
    Script script_;
    bool keepBytes_ = true;
    std::string etagName_ = "ETag";
    int nextUpload_ = 1;
    std::map<std::string, std::map<int, std::string>> uploads_;  // upload id: part number to bytes
    std::map<std::string, std::string> objects_;
    std::size_t signatureFailures_ = 0;
    std::uint64_t bytesReceived_ = 0;
};

} // namespace pilotdeck::test
