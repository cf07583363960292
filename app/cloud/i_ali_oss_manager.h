// Moves one file between the workstation and the object storage with a job's
// temporary credentials. Found in the application context by this type.
// Calls block on the caller's thread.
#pragma once

#include "cloud/oss_token.h"

#include <cstdint>
#include <string>
#include <vector>

class QObject;

namespace vemo::kairon::pilot_deck {

class IAliOssManager {
public:
    virtual ~IAliOssManager();

    // True when the object was stored; multipart: in parts with progress,
    // retries and the operator's Retry/Cancel question.
    virtual bool uploadFile(const OssToken& token, const std::string& path, bool multipart) = 0;
    // The object's bytes; empty on failure.
    virtual std::vector<uint8_t> downloadFile(const OssToken& token) = 0;
    // For its reportUploadStatus signal and onCancel_ slot.
    virtual QObject* getQObject() = 0;
};

} // namespace vemo::kairon::pilot_deck
