// The outcome the robot's customer-log service reports for one sub-command,
// carried in the reply envelope as a word. Plain value, any thread.
#pragma once

#include <json/value.h>

#include <cstdint>

namespace vemo::robot_platforms {

enum class ResultCode : int32_t {
    Unknown = -1,
    Ok = 0,
    Failed = 1,
    ServiceNotFound = 2,
    ServiceStopping = 3,
    CommandNotFound = 4,
};

// "Unknown" .. "CommandNotFound"; std::runtime_error("invalid ResultCode") outside -1..4.
Json::Value resultCodeToJson(ResultCode code);
// A non-string or a word outside the table reads as Unknown.
ResultCode resultCodeFromJson(const Json::Value& json);

} // namespace vemo::robot_platforms
