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

struct SubscribeRequest {
    std::string topic;
    SubscriptionOptions options;
};

struct SubscribeResponse {
    int32_t subscriptionId = 0;
};

struct UnsubscribeRequest {
    int32_t subscriptionId = 0;
};

struct ReadRequest {
    int32_t subscriptionId = 0;
    bool readMultipleMessages = false;
    boost::optional<int32_t> timeoutInMs;
};

struct ResumableSubscribeRequest {
    std::string topic;
    SubscriptionOptions options;
    int32_t subscriptionId = -1;
    std::string subscriptionUuidString;
};

struct ResumableSubscribeResponse {
    int32_t subscriptionId = -1;
    std::string subscriptionUuidString;
    bool isResumeSucceed = false;
    SubscriptionOptions serverOptions;
    SeqNumRange serverSeqNumRange;
    int64_t serverLatestSeqNum = -1;
    int64_t serverLastAckSeqNum = -1;
};

struct ResumableReadRequest {
    int32_t subscriptionId = -1;
    boost::optional<int32_t> timeoutInMs;
    int64_t ackSeqNum = -1;
    int64_t startSeqNum = -1;
    uint32_t maxReadCount = 0; // 0 means 1024
};

struct ResumableReadInfo {
    SeqNumRange seqNumRange;
    SeqNumRange serverSeqNumRange;
    int64_t serverLatestSeqNum = -1;
    int64_t serverLastAckSeqNum = -1;
};

struct ResumableAckRequest {
    int32_t subscriptionId = -1;
    int64_t ackSeqNum = -1; // 0 or less only asks for the state
};

struct ResumableAckResponse {
    SeqNumRange serverSeqNumRange;
    int64_t serverLatestSeqNum = -1;
    int64_t serverLastAckSeqNum = -1;
};

template <>
struct RecordFields<SubscribeRequest> {
    static auto fields()
    {
        return std::make_tuple(VEMO_DIAGNOSIS_FIELD(SubscribeRequest, topic),
                               VEMO_DIAGNOSIS_FIELD(SubscribeRequest, options));
    }
};

template <>
struct RecordFields<SubscribeResponse> {
    static auto fields() { return std::make_tuple(VEMO_DIAGNOSIS_FIELD(SubscribeResponse, subscriptionId)); }
};

template <>
struct RecordFields<UnsubscribeRequest> {
    static auto fields() { return std::make_tuple(VEMO_DIAGNOSIS_FIELD(UnsubscribeRequest, subscriptionId)); }
};

template <>
struct RecordFields<ReadRequest> {
    static auto fields()
    {
        return std::make_tuple(VEMO_DIAGNOSIS_FIELD(ReadRequest, subscriptionId),
                               VEMO_DIAGNOSIS_FIELD(ReadRequest, readMultipleMessages),
                               VEMO_DIAGNOSIS_FIELD(ReadRequest, timeoutInMs));
    }
};

template <>
struct RecordFields<ResumableSubscribeRequest> {
    static auto fields()
    {
        return std::make_tuple(VEMO_DIAGNOSIS_FIELD(ResumableSubscribeRequest, topic),
                               VEMO_DIAGNOSIS_FIELD(ResumableSubscribeRequest, options),
                               VEMO_DIAGNOSIS_FIELD(ResumableSubscribeRequest, subscriptionId),
                               VEMO_DIAGNOSIS_FIELD(ResumableSubscribeRequest, subscriptionUuidString));
    }
};

template <>
struct RecordFields<ResumableSubscribeResponse> {
    static auto fields()
    {
        return std::make_tuple(VEMO_DIAGNOSIS_FIELD(ResumableSubscribeResponse, subscriptionId),
                               VEMO_DIAGNOSIS_FIELD(ResumableSubscribeResponse, subscriptionUuidString),
                               VEMO_DIAGNOSIS_FIELD(ResumableSubscribeResponse, isResumeSucceed),
                               VEMO_DIAGNOSIS_FIELD(ResumableSubscribeResponse, serverOptions),
                               VEMO_DIAGNOSIS_FIELD(ResumableSubscribeResponse, serverSeqNumRange),
                               VEMO_DIAGNOSIS_FIELD(ResumableSubscribeResponse, serverLatestSeqNum),
                               VEMO_DIAGNOSIS_FIELD(ResumableSubscribeResponse, serverLastAckSeqNum));
    }
};

template <>
struct RecordFields<ResumableReadRequest> {
    static auto fields()
    {
        return std::make_tuple(VEMO_DIAGNOSIS_FIELD(ResumableReadRequest, subscriptionId),
                               VEMO_DIAGNOSIS_FIELD(ResumableReadRequest, timeoutInMs),
                               VEMO_DIAGNOSIS_FIELD(ResumableReadRequest, ackSeqNum),
                               VEMO_DIAGNOSIS_FIELD(ResumableReadRequest, startSeqNum),
                               VEMO_DIAGNOSIS_FIELD(ResumableReadRequest, maxReadCount));
    }
};

template <>
struct RecordFields<ResumableReadInfo> {
    static auto fields()
    {
        return std::make_tuple(VEMO_DIAGNOSIS_FIELD(ResumableReadInfo, seqNumRange),
                               VEMO_DIAGNOSIS_FIELD(ResumableReadInfo, serverSeqNumRange),
                               VEMO_DIAGNOSIS_FIELD(ResumableReadInfo, serverLatestSeqNum),
                               VEMO_DIAGNOSIS_FIELD(ResumableReadInfo, serverLastAckSeqNum));
    }
};

template <>
struct RecordFields<ResumableAckRequest> {
    static auto fields()
    {
        return std::make_tuple(VEMO_DIAGNOSIS_FIELD(ResumableAckRequest, subscriptionId),
                               VEMO_DIAGNOSIS_FIELD(ResumableAckRequest, ackSeqNum));
    }
};

template <>
struct RecordFields<ResumableAckResponse> {
    static auto fields()
    {
        return std::make_tuple(VEMO_DIAGNOSIS_FIELD(ResumableAckResponse, serverSeqNumRange),
                               VEMO_DIAGNOSIS_FIELD(ResumableAckResponse, serverLatestSeqNum),
                               VEMO_DIAGNOSIS_FIELD(ResumableAckResponse, serverLastAckSeqNum));
    }
};

} // namespace vemo::system::util::diagnosis
