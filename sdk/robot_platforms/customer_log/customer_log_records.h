// Arguments and results of the robot's customer-log sub-commands, and the place
// a reader stopped at. 64-bit numbers travel as signed decimal text; decoding
// reads a missing number as 0, a missing text as "" and a missing object as
// one whose members are all missing. Plain values, any thread.
#pragma once

#include "system/util/diagnosis/seq_num_range.h"
#include "system/util/log_data.h"

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vemo::robot_platforms {

using SeqNumRange = system::util::diagnosis::SeqNumRange;

// The unset form (a reply without a response): "", -1, -1/-1.
struct ServerStatus {
    std::string serviceUuid;  // the running instance of the robot's log service
    int64_t latestSeqNum = -1;
    SeqNumRange seqNumRange;
};

struct ReadLogDataRequest {
    int64_t startSeqNum = -1;
    uint32_t maxCntToRead = 0;
};

struct ReadLogDataResponse {
    ServerStatus serverStatus;
    SeqNumRange seqNumRange;  // of the records in this batch; a reader continues after `last`
    std::vector<std::shared_ptr<system::util::LogData>> logs;
};

// Where a reader stopped, and in which instance of the log service; a last
// sequence number below 0 means nothing was read there yet.
struct CustomerLogPosition {
    std::string serviceUuid;
    int64_t lastSeqNum = -1;
};

Json::Value toJson(const ServerStatus& status);
Json::Value toJson(const ReadLogDataRequest& request);
Json::Value toJson(const ReadLogDataResponse& response);

// Null gives the unset form. A number that is neither text nor null, or text
// that is no decimal 64-bit number, throws; so does "logs" as an object with
// members (one new record per array element; a scalar gives none).
ServerStatus serverStatusFromJson(const Json::Value& json);
ReadLogDataRequest readLogDataRequestFromJson(const Json::Value& json);
ReadLogDataResponse readLogDataResponseFromJson(const Json::Value& json);

} // namespace vemo::robot_platforms
