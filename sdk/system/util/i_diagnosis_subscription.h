// A peer's subscription as the diagnosis server sees it, whatever the payload type.
// Called on the threads that dispatch diagnosis commands; implementations lock
// their topic themselves.
#pragma once

#include "system/util/diagnosis/command_records.h"

#include <json/json.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace vemo::system::util {

class IDiagnosisSubscription {
public:
    virtual ~IDiagnosisSubscription() = default;
    // The whole "subscription/read" reply, envelope included.
    virtual Json::Value read(bool readMultipleMessages, std::chrono::milliseconds timeout) = 0;
    virtual std::shared_ptr<const std::string> uuid() const = 0;
    virtual diagnosis::SubscriptionOptions options() const = 0;
    virtual int64_t lastSeqNum() const = 0;
    // The whole "subscription/resumableRead" reply, envelope included.
    virtual Json::Value resumableRead(const diagnosis::ResumableReadRequest& request,
                                      std::chrono::milliseconds timeout) = 0;
    // Returns the last acknowledged number, -1 when the subscription cannot acknowledge.
    virtual int64_t ack(int64_t seqNum, diagnosis::SeqNumRange& held, int64_t& latest) = 0;
    virtual int64_t ack(const diagnosis::ResumableAckRequest& request, diagnosis::ResumableAckResponse& response) = 0;
};

} // namespace vemo::system::util
