// The object storage client: one object downloaded into memory, one local file
// uploaded whole or in parts of 1,000,000 bytes streamed straight from the
// file, every request signed with the job's temporary credentials. Each call
// blocks its thread; one multipart upload at a time per service. onCancel_
// may come from any thread: it takes effect after the part being sent.
// reportUploadStatus is emitted on the uploading thread.
#pragma once

#include "cloud/cloud_service_options.h"
#include "cloud/i_ali_oss_manager.h"
#include "context/base_service.h"
#include "system/util/logger.h"

#include <QObject>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

struct AliOssOptions {
    CloudServiceOptions cloud;
    // Milliseconds on a steady clock and a sleep of that many; empty: the system's.
    std::function<int64_t()> nowMs;
    std::function<void(int64_t)> sleepMs;
};

class AliOssManagerService : public QObject,
                             public boost::enable_shared_from_this<AliOssManagerService>,
                             public context::BaseService<AliOssManagerService>,
                             public IAliOssManager {
    Q_OBJECT

public:
    static boost::shared_ptr<AliOssManagerService> create(AliOssOptions options = {});
    explicit AliOssManagerService(AliOssOptions options);

    bool uploadFile(const OssToken& token, const std::string& path, bool multipart) override;
    std::vector<uint8_t> downloadFile(const OssToken& token) override;
    QObject* getQObject() override { return this; }

signals:
    void reportUploadStatus(long total, long remaining);

protected slots:
    void onCancel_();

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    struct Reply {
        int code = 0;
        long status = -1;
        std::string body;
        std::vector<std::string> headerLines;
        bool ok(long expected) const { return code == 0 && status == expected; }
    };
    struct Body {
        std::string text;
        std::string file;  // streamed from here when set
        uint64_t offset = 0;
        uint64_t length = 0;
    };
    using PartTable = std::map<int32_t, std::string>;

    // Up to three attempts, each with a fresh date and signature. logAs names
    // the logged lines ("download", "upload"); empty: none.
    Reply send(const OssToken& token, const std::string& verb, const std::string& contentType,
               const std::string& subResource, const Body& body, int timeoutSeconds, const char* logAs);
    std::string signRequest(const OssToken& token, const std::string& verb, const std::string& date,
                            const std::string& contentType, const std::string& subResource) const;

    bool putObject(const OssToken& token, const std::string& path, uint64_t offset, uint64_t length,
                   const std::string& uploadId, int32_t partNumber, std::string* etag);
    bool uploadWholeFile(const OssToken& token, const std::string& path, uint64_t size);
    std::string initiateMultipartUpload(const OssToken& token);
    bool uploadParts(const OssToken& token, const std::string& path, uint64_t size, const std::string& uploadId,
                     PartTable& parts);
    bool completeMultipartUpload(const OssToken& token, const std::string& uploadId, const PartTable& parts);
    bool abortMultipartUpload(const OssToken& token, const std::string& uploadId);
    // Repeats the abort every 500 ms while less than 3000 ms have passed.
    void abortWithin3Seconds(const OssToken& token, const std::string& uploadId);
    // The operator's answer: true for Retry. path: the file being uploaded, named in the question.
    bool askRetry(const std::string& path);
    void waitAfterCompletion();

    int64_t now() const;
    void sleep(int64_t ms) const;

    const AliOssOptions options_;
    const system::util::Logger logger_{"srv.alioss"};
    std::atomic<bool> uploadRunning_{false};
};

} // namespace vemo::kairon::pilot_deck
