// Arguments and results of the six diagnosis commands. The server decodes arguments
// and encodes results with toJson/fromJson (diagnosis_json.h); a client does the reverse.
#pragma once

#include "system/util/diagnosis/diagnosis_json.h"
#include "system/util/diagnosis/seq_num_range.h"
#include "system/util/diagnosis/subscription_options.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <string>

namespace vemo::system::util::diagnosis {

// The nested options go through their own member table, where qos is required and only the
// time-out has a default.
struct SubscribeRequest {
    std::string topic;
    SubscriptionOptions options;
};

// The id in this reply is the handle that UnsubscribeRequest and ReadRequest carry back, as a
// plain JSON number.
struct SubscribeResponse {
    int32_t subscriptionId = 0;
};

struct UnsubscribeRequest {
    int32_t subscriptionId = 0;
};

// Read arguments for a subscription made with SubscribeRequest; unlike ResumableReadRequest it
// carries no sequence numbers, so it cannot acknowledge or choose a start.
struct ReadRequest {
    int32_t subscriptionId = 0;
    bool readMultipleMessages = false;
    // Left unset, the key is not written at all, so the receiver can tell "no time-out given" from
    // an explicit 0.
    boost::optional<int32_t> timeoutInMs;
};

// Adds an id and a uuid string to the plain subscribe arguments. A new record starts with -1 and
// an empty string, so a caller that resumes has to fill both.
struct ResumableSubscribeRequest {
    std::string topic;
    SubscriptionOptions options;
    int32_t subscriptionId = -1;
    std::string subscriptionUuidString;
};

// Starts out as not resumed, with -1 for the id and sequence numbers, so a reply that is only
// partly filled does not claim a resumed subscription.
struct ResumableSubscribeResponse {
    int32_t subscriptionId = -1;
    std::string subscriptionUuidString;
    bool isResumeSucceed = false;
    SubscriptionOptions serverOptions;
    SeqNumRange serverSeqNumRange;
    int64_t serverLatestSeqNum = -1;
    int64_t serverLastAckSeqNum = -1;
};

// Combines an acknowledgement and a read in one command. The two sequence numbers are 64-bit and
// travel as decimal text (5 is sent as "5"), while the id and maxReadCount are JSON numbers.
struct ResumableReadRequest {
    int32_t subscriptionId = -1;
    boost::optional<int32_t> timeoutInMs;
    int64_t ackSeqNum = -1;
    int64_t startSeqNum = -1;
    uint32_t maxReadCount = 0; // 0 means 1024
};

// The "info" part of ResumableReadResult. seqNumRange covers the messages returned and
// serverSeqNumRange the server's own; both ends count, so first 5 and last 7 means three messages.
struct ResumableReadInfo {
    SeqNumRange seqNumRange;
    SeqNumRange serverSeqNumRange;
    int64_t serverLatestSeqNum = -1;
    int64_t serverLastAckSeqNum = -1;
};

// Acknowledges without reading; the reply is ResumableAckResponse.
struct ResumableAckRequest {
    int32_t subscriptionId = -1;
    int64_t ackSeqNum = -1; // 0 or less only asks for the state
};

// The server state of ResumableReadInfo without the range of messages read, as this command
// returns none.
struct ResumableAckResponse {
    SeqNumRange serverSeqNumRange;
    int64_t serverLatestSeqNum = -1;
    int64_t serverLastAckSeqNum = -1;
};

} // namespace vemo::system::util::diagnosis

// These tables define the wire format: each key is the member's name, so renaming a member changes
// the protocol, and a new member travels only once it is listed here. They stand at global scope
// because the macro specializes a template of vemo::core.
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::SubscribeRequest,
                      VEMO_DIAGNOSIS_FIELD(topic), VEMO_DIAGNOSIS_FIELD(options))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::SubscribeResponse, VEMO_DIAGNOSIS_FIELD(subscriptionId))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::UnsubscribeRequest, VEMO_DIAGNOSIS_FIELD(subscriptionId))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::ReadRequest,
                      VEMO_DIAGNOSIS_FIELD(subscriptionId), VEMO_DIAGNOSIS_FIELD(readMultipleMessages),
                      VEMO_DIAGNOSIS_FIELD(timeoutInMs))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::ResumableSubscribeRequest,
                      VEMO_DIAGNOSIS_FIELD(topic), VEMO_DIAGNOSIS_FIELD(options),
                      VEMO_DIAGNOSIS_FIELD(subscriptionId), VEMO_DIAGNOSIS_FIELD(subscriptionUuidString))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::ResumableSubscribeResponse,
                      VEMO_DIAGNOSIS_FIELD(subscriptionId), VEMO_DIAGNOSIS_FIELD(subscriptionUuidString),
                      VEMO_DIAGNOSIS_FIELD(isResumeSucceed), VEMO_DIAGNOSIS_FIELD(serverOptions),
                      VEMO_DIAGNOSIS_FIELD(serverSeqNumRange), VEMO_DIAGNOSIS_FIELD(serverLatestSeqNum),
                      VEMO_DIAGNOSIS_FIELD(serverLastAckSeqNum))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::ResumableReadRequest,
                      VEMO_DIAGNOSIS_FIELD(subscriptionId), VEMO_DIAGNOSIS_FIELD(timeoutInMs),
                      VEMO_DIAGNOSIS_FIELD(ackSeqNum), VEMO_DIAGNOSIS_FIELD(startSeqNum),
                      VEMO_DIAGNOSIS_FIELD(maxReadCount))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::ResumableReadInfo,
                      VEMO_DIAGNOSIS_FIELD(seqNumRange), VEMO_DIAGNOSIS_FIELD(serverSeqNumRange),
                      VEMO_DIAGNOSIS_FIELD(serverLatestSeqNum), VEMO_DIAGNOSIS_FIELD(serverLastAckSeqNum))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::ResumableAckRequest,
                      VEMO_DIAGNOSIS_FIELD(subscriptionId), VEMO_DIAGNOSIS_FIELD(ackSeqNum))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::ResumableAckResponse,
                      VEMO_DIAGNOSIS_FIELD(serverSeqNumRange), VEMO_DIAGNOSIS_FIELD(serverLatestSeqNum),
                      VEMO_DIAGNOSIS_FIELD(serverLastAckSeqNum))
